#!/usr/bin/env bash
# tools/move-build-database after a move killed outright once it named its copies, with work saved
# in the application folder since or a backup copied over the copy: the next run judges what the
# killed move left by what it copied, never losing the later work nor taking another file for the
# copy.
#
#   movebuilddatabase_killed_test.sh TOOL
NAME=move-build-database-killed
source "$(dirname "$0")/movebuilddatabase_common.sh"

# Killed outright once the move named its copies, before the originals are removed (just after the
# database's link, or once the names are written through), and the user then works on the
# database in the application folder (the program still starts there and folds its log in as it
# ends): the next run moves that later work to "pelvor4.mdb", where the program opens it, and sets
# the killed move's copy, which nobody opened, aside under a dated name with its log, saying so.
for at in ln-database synced; do
  if [ "$at" = ln-database ]; then killed_at_link pelvor4.mdb; else killed_once_named; fi
  data=$work/data/Quillmere
  [ "$(content "$data/pelvor4.mdb")" = "the club database" ] && [ -e "$work/app/pelvor4.mdb" ] ||
    fail "work after a kill at $at: the kill came elsewhere: $(ls -A "$data")"
  work_in_app
  said=$("$tool" "$work/app" "$data" 2>&1)
  status=$?
  aside=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
  [ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "the club database, with later work" ] &&
    [ ! -e "$data/pelvor4.mdb-wal" ] && [ "$(content "$aside")" = "the club database" ] &&
    [ "$(content "$aside-wal")" = "its last saves" ] && [ -z "$(ls -A "$work/app")" ] &&
    [ -z "$(ls -A "$data" | grep -E 'moving|\.moved-|\.lock$|leftover')" ] ||
    fail "work after a kill at $at: status $status, data folder: $(ls -A "$data"), pelvor4.mdb: $(content "$data/pelvor4.mdb"): $said"
  case "$said" in
    *"was set aside as $aside"*"moved out of $work/app/ to $data/pelvor4.mdb"*) ;;
    *) fail "work after a kill at $at: said \"$said\"" ;;
  esac
done

# The same, and the next run killed in turn as it sets the copy aside (once the database has its
# dated name, before its log joins it): the run after that finishes the work, with the copy's log
# beside it and the later work under "pelvor4.mdb".
killed_once_named
work_in_app
data=$work/data/Quillmere
after_hook mv << HOOK
#!/usr/bin/env bash
case "\${!#}" in $data/pelvor4-from-build-*.mdb) kill -9 -- -"\$(cat "$work/pid")" ;; esac
exit 0
HOOK
(hooked_move) > /dev/null 2>&1
unhook
[ ! -e "$data/pelvor4.mdb" ] && [ -e "$data/pelvor4.mdb-wal" ] || fail "set aside cut short: the kill came elsewhere: $(ls -A "$data")"
said=$("$tool" "$work/app" "$data" 2>&1)
status=$?
aside=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
[ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "the club database, with later work" ] &&
  [ "$(content "$aside")" = "the club database" ] && [ "$(content "$aside-wal")" = "its last saves" ] &&
  [ "$(ls -A "$data" | tr '\n' ' ')" = "$(basename "$aside") $(basename "$aside")-wal pelvor4.mdb " ] ||
  fail "set aside cut short: status $status, data folder: $(ls -A "$data"): $said"

# Killed outright once the log had its name and the database none, and the user then works on the
# database in the application folder: the log the move named alone is its own copy (the note
# knows it by its digest), not a log that lost its database, and goes; the later work moves.
killed_at_link pelvor4.mdb-wal
data=$work/data/Quillmere
[ -e "$data/pelvor4.mdb-wal" ] && [ ! -e "$data/pelvor4.mdb" ] || fail "work after a kill at the log: the kill came elsewhere"
work_in_app
said=$("$tool" "$work/app" "$data" 2>&1)
status=$?
[ "$status" = 0 ] && [ "$(ls -A "$data")" = pelvor4.mdb ] &&
  [ "$(content "$data/pelvor4.mdb")" = "the club database, with later work" ] && [ -z "$(ls -A "$work/app")" ] ||
  fail "work after a kill at the log: status $status, data folder: $(ls -A "$data"): $said"
case "$said" in
  *"left without its database"*) fail "work after a kill at the log: said \"$said\"" ;;
esac

# Killed outright once named, a database with no log, and a backup of exactly its length copied
# over the copy: the two are not one (their content differs), so the originals are kept and moved
# under a dated name beside the backup.
killed_once_named no-log
data=$work/data/Quillmere
[ ! -e "$data/pelvor4.mdb-wal" ] || fail "backup of the same length: a log was moved"
printf 'the club datab4se' > "$data/pelvor4.mdb"
[ "$(stat -c %s "$data/pelvor4.mdb")" = "$(stat -c %s "$work/app/pelvor4.mdb")" ] || fail "backup of the same length: it is not"
said=$("$tool" "$work/app" "$data" 2>&1)
status=$?
moved=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
[ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "the club datab4se" ] && [ "$(content "$moved")" = "the club database" ] &&
  [ -z "$(ls -A "$work/app")" ] ||
  fail "backup of the same length: status $status, data folder: $(ls -A "$data"), application folder: $(ls -A "$work/app"): $said"
case "$said" in
  *"two are one"*) fail "backup of the same length: said \"$said\"" ;;
esac

passed
