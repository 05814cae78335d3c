#!/usr/bin/env bash
# tools/move-build-database after a move cut short: what the move left at each step is removed by
# the next run, whether or not the application folder still holds the database.
#
#   movebuilddatabase_leftovers_test.sh TOOL
NAME=move-build-database-leftovers
source "$(dirname "$0")/movebuilddatabase_common.sh"

# What a move cut short left, at each place, is removed by the next run, whether the application
# folder still holds the database (which then moves, or is found to be the copy) or the user moved
# it out meanwhile: a file made by mktemp and not yet known to the move when a request to end came,
# a copy's second name left when the move was killed between naming it and dropping its own name
# (of the log, which is then named alone, or of the database), and the note and lock files of a
# move killed once all was named. No log of the move's own is set aside as a lost one.
for cut in mktemp-copy mktemp-note ln-log ln-database named; do
  for next in with-database without-database; do
    setup
    case $cut in
      mktemp-copy | mktemp-note)
        pattern=pelvor4-moving-
        if [ "$cut" = mktemp-note ]; then pattern=pelvor4.mdb.moved-; fi
        after_hook mktemp << HOOK
#!/usr/bin/env bash
case "\$*" in *$pattern*) kill -TERM -- -"\$(cat "$work/pid")" ;; esac
exit 0
HOOK
        ;;
      ln-log | ln-database)
        name=pelvor4.mdb
        if [ "$cut" = ln-log ]; then name=pelvor4.mdb-wal; fi
        after_hook ln << HOOK
#!/usr/bin/env bash
[ "\${!#}" = "$work/data/Quillmere/$name" ] && kill -9 -- -"\$(cat "$work/pid")"
exit 0
HOOK
        ;;
      named)
        after_hook sync << HOOK
#!/usr/bin/env bash
[ "\$2" = "$work/data/Quillmere" ] && kill -9 -- -"\$(cat "$work/pid")"
exit 0
HOOK
        ;;
    esac
    (hooked_move) > /dev/null 2>&1
    unhook
    data=$work/data/Quillmere
    [ -n "$(ls -A "$data" | grep -E 'moving|\.moved-|\.lock$')" ] || fail "$cut: the cut came elsewhere: $(ls -A "$data")"
    if [ "$next" = without-database ]; then rm -f "$work/app/pelvor4.mdb" "$work/app/pelvor4.mdb-wal" "$work/app/pelvor4.mdb-shm"; fi
    said=$("$tool" "$work/app" "$data" 2>&1)
    status=$?
    [ "$status" = 0 ] || fail "$cut, $next: the next run: status $status: $said"
    left=$(ls -A "$data" | grep -E 'moving|\.moved-|\.lock$')
    [ -z "$left" ] || fail "$cut, $next: left in the data folder: $left"
    [ -z "$(ls -A "$work/app")" ] || fail "$cut, $next: left in the application folder: $(ls -A "$work/app")"
    if [ "$next" = with-database ]; then
      [ "$(ls -A "$data" | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-wal " ] && [ "$(content "$data/pelvor4.mdb")" = "the club database" ] &&
        [ "$(content "$data/pelvor4.mdb-wal")" = "its last saves" ] || fail "$cut, $next: the data folder holds $(ls -A "$data")"
      case "$said" in
        *"left without its database"*) fail "$cut, $next: said \"$said\"" ;;
      esac
    fi
  done
done

# The move was killed once all was named, and the user then took the database out of the
# application folder, leaving its log: the next run removes the log, which is the one moved (any
# database put there later would take it for its own), with the note and the lock files.
killed_once_named
rm -f "$work/app/pelvor4.mdb"
said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
status=$?
[ "$status" = 0 ] && [ -z "$(ls -A "$work/app")" ] &&
  [ "$(ls -A "$work/data/Quillmere" | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-wal " ] ||
  fail "log left behind: status $status, application folder: $(ls -A "$work/app"), data folder: $(ls -A "$work/data/Quillmere")"

passed
