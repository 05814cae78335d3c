#!/usr/bin/env bash
# tools/move-build-database cut short: by a signal or a kill at each of its steps, or by a file put
# in its way, the move never loses the database nor says what is not so, and the next run removes
# what it left.
#
#   movebuilddatabase_cut_test.sh TOOL
NAME=move-build-database-cut
source "$(dirname "$0")/movebuilddatabase_common.sh"

# Killed outright once the copies have their names, and the user then put a backup in the data
# folder's place as the Help says (copied over the file there, which keeps its inode) before
# running ./run again: the data folder's file is not the originals, so they are kept and moved
# under a dated name beside the backup.
killed_once_named
data=$work/data/Quillmere
inode=$(stat -c %i "$data/pelvor4.mdb" 2> /dev/null)
printf 'a backup' > "$work/backup.mdb"
cp "$work/backup.mdb" "$data/pelvor4.mdb"
rm -f "$data/pelvor4.mdb-wal"
[ "$(stat -c %i "$data/pelvor4.mdb")" = "$inode" ] || fail "backup over the copy: it took another inode"
said=$("$tool" "$work/app" "$data" 2>&1)
status=$?
moved=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
[ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "a backup" ] && [ "$(content "$moved")" = "the club database" ] &&
  [ "$(content "$moved-wal")" = "its last saves" ] && [ -z "$(ls -A "$work/app")" ] ||
  fail "backup over the copy: status $status, data folder: $(ls -A "$data"), application folder: $(ls -A "$work/app"): $said"
case "$said" in
  *"two are one"*) fail "backup over the copy: said \"$said\"" ;;
esac

# A hang-up, an interrupt or a request to end sent to the move's process group (as a closed
# terminal or Ctrl-C sends them) as it removes the originals: the removal is done all the same, and
# what is said is true.
for signal in HUP INT TERM; do
  setup
  rm -f "$work/signalled"
  before_hook rm << HOOK
#!/usr/bin/env bash
[ "\$*" = "-f -- $work/app/pelvor4.mdb" ] && [ ! -e "$work/signalled" ] || exit 0
: > "$work/signalled"
kill -$signal -- -"\$(cat "$work/pid")"
sleep 0.1
exit 0
HOOK
  said=$(hooked_move)
  status=$?
  unhook
  [ -e "$work/signalled" ] || fail "$signal at the removal: it never came"
  [ "$status" = 1 ] || fail "$signal at the removal: status $status, not 1: $said"
  [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the club database" ] &&
    [ "$(content "$work/data/Quillmere/pelvor4.mdb-wal")" = "its last saves" ] ||
    fail "$signal at the removal: the database did not move whole"
  [ -z "$(ls -A "$work/app")" ] || fail "$signal at the removal: left in the application folder: $(ls -A "$work/app")"
  case "$said" in
    *"moved out of $work/app/ to $work/data/Quillmere/pelvor4.mdb"*"finished first; the program was not started"*) ;;
    *) fail "$signal at the removal: said \"$said\"" ;;
  esac
done

# A hang-up, an interrupt or a request to end that reaches the link naming the log or the database
# once it has made the link (the terminal closed, Ctrl-C), and one sent at each command while the
# log has its name and the database none (as the move checks that the log named is still its
# copy): the names taken are the move's own, the move is done whole under "pelvor4.mdb" (never a
# second dated name of the same copy, nor a log left named alone), and what it says is true.
for signal in HUP INT TERM; do
  for at in ln-log ln-database log-named; do
    setup
    rm -f "$work/signalled"
    data=$work/data/Quillmere
    case $at in
      ln-log | ln-database)
        name=$data/pelvor4.mdb
        if [ "$at" = ln-log ]; then name=$data/pelvor4.mdb-wal; fi
        after_hook ln << HOOK
#!/usr/bin/env bash
[ "\${!#}" = "$name" ] && [ -e "$name" ] && [ ! -e "$work/signalled" ] || exit 0
: > "$work/signalled"
kill -$signal -- -"\$(cat "$work/pid")"
sleep 0.2
exit 0
HOOK
        ;;
      log-named)
        for command in cp sync ln mv rm mktemp cmp sha256sum; do
          before_hook "$command" << HOOK
#!/usr/bin/env bash
[ -e "$data/pelvor4.mdb-wal" ] && [ ! -e "$data/pelvor4.mdb" ] || exit 0
: > "$work/signalled"
kill -$signal -- -"\$(cat "$work/pid")"
sleep 0.2
exit 0
HOOK
        done
        ;;
    esac
    said=$(hooked_move)
    status=$?
    unhook
    [ -e "$work/signalled" ] || fail "$signal at $at: it never came"
    [ "$status" = 1 ] && [ "$(ls -A "$data" | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-wal " ] &&
      [ "$(content "$data/pelvor4.mdb")" = "the club database" ] && [ "$(content "$data/pelvor4.mdb-wal")" = "its last saves" ] &&
      [ -z "$(ls -A "$work/app")" ] ||
      fail "$signal at $at: status $status, data folder: $(ls -A "$data"), application folder: $(ls -A "$work/app")"
    [ "$(stat -c %h "$data/pelvor4.mdb" 2> /dev/null)" = 1 ] || fail "$signal at $at: the database has another name"
    case "$said" in
      *"moved out of $work/app/ to $data/pelvor4.mdb"*"finished first; the program was not started"*) ;;
      *) fail "$signal at $at: said \"$said\"" ;;
    esac
  done
done

# A database put under the name the copy takes between the look and the naming (by another start
# or by hand) is never replaced: the copy takes a dated name beside it.
setup
for command in ln mv; do
  before_hook "$command" << HOOK
#!/usr/bin/env bash
[ "\${!#}" = "$work/data/Quillmere/pelvor4.mdb" ] && [ ! -e "$work/data/Quillmere/pelvor4.mdb" ] || exit 0
printf 'put there meanwhile' > "$work/data/Quillmere/pelvor4.mdb"
HOOK
done
said=$(hooked_move)
status=$?
unhook
moved=$(ls "$work/data/Quillmere"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
[ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "put there meanwhile" ] ||
  fail "name taken meanwhile: the file there was replaced by \"$(content "$work/data/Quillmere/pelvor4.mdb")\""
[ "$status" = 0 ] && [ "$(content "$moved")" = "the club database" ] && [ "$(content "$moved-wal")" = "its last saves" ] ||
  fail "name taken meanwhile: not moved whole beside it (status $status): $said"

# The log, once named, taken away before the database takes its name: nothing is named without it.
setup
after_hook ln << HOOK
#!/usr/bin/env bash
[ "\${!#}" = "$work/data/Quillmere/pelvor4.mdb-wal" ] && PATH=\${PATH#"\$HOOK_DIR:"} rm -f "\${!#}"
exit 0
HOOK
said=$(hooked_move)
status=$?
unhook
[ "$status" = 1 ] && [ ! -e "$work/data/Quillmere/pelvor4.mdb" ] && [ "$(content "$work/app/pelvor4.mdb-wal")" = "its last saves" ] ||
  fail "log taken away: status $status, data folder: $(ls -A "$work/data/Quillmere"): $said"
case "$said" in
  *"was taken away before the database could be named"*"Nothing was moved"*) ;;
  *) fail "log taken away: said \"$said\"" ;;
esac

passed
