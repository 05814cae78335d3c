#!/usr/bin/env bash
# tools/move-build-database beside other starts: a copy of the program started on the data folder
# as the move begins, a second ./run during the move, and a data folder's database that is the
# application folder's own.
#
#   movebuilddatabase_locks_test.sh TOOL
NAME=move-build-database-locks
source "$(dirname "$0")/movebuilddatabase_common.sh"

# A copy of the program started from a launcher on the data folder at each of the move's first
# commands, as the program starts (it makes the folder, takes the lock file of the database there,
# makes the database from the empty one when there is none, and ends, letting go of its lock):
# once the move holds a lock, the data folder's is held, so the start makes nothing and the club's
# database is what "pelvor4.mdb" holds; a start before the move's locks made its database first,
# and the club's is moved beside it.
for at in 1 2 3 4 5 6; do
  setup
  rm -f "$work/started"
  for command in mkdir realpath flock mktemp cp; do
    before_hook "$command" << HOOK
#!/usr/bin/env bash
PATH=\${PATH#"\$HOOK_DIR:"}
calls=\$(( \$(cat "$work/calls" 2> /dev/null || echo 0) + 1 ))
echo \$calls > "$work/calls"
[ "\$calls" = $at ] || exit 0
data=$work/data/Quillmere
app_locked=no
if [ -e "$work/app/pelvor4.mdb.lock" ]; then
  flock -n "$work/app/pelvor4.mdb.lock" true || app_locked=yes
fi
mkdir -p "\$data"
(
  if flock -n 9; then
    [ -e "\$data/pelvor4.mdb" ] || printf 'a new empty database' > "\$data/pelvor4.mdb"
    rm -f "\$data/pelvor4.mdb.lock"
    echo "made, build/app locked: \$app_locked" > "$work/started"
  else
    echo refused > "$work/started"
  fi
) 9>> "\$data/pelvor4.mdb.lock"
exit 0
HOOK
  done
  rm -f "$work/calls"
  said=$(hooked_move)
  status=$?
  unhook
  data=$work/data/Quillmere
  started=$(content "$work/started")
  case "$started" in
    refused)
      [ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "the club database" ] ||
        fail "a start at command $at, refused: status $status, pelvor4.mdb holds $(content "$data/pelvor4.mdb"): $said" ;;
    "made, build/app locked: no")
      moved=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
      [ "$status" = 0 ] && [ "$(content "$data/pelvor4.mdb")" = "a new empty database" ] && [ "$(content "$moved")" = "the club database" ] ||
        fail "a start at command $at, before the locks: status $status, data folder: $(ls -A "$data"): $said" ;;
    *) fail "a start at command $at: the start $started, and the move said: $said" ;;
  esac
done
rm -f "$work/calls" "$work/started"

# A second ./run while the move is at work (it copies): it says that another ./run moves the
# database, not that a Quillmere window has it open, moves nothing and starts no program; the
# first moves the database whole. Whether the data folder's lock file is one the move made or one
# a program left there.
for lock_file in made-by-the-move left-by-a-program; do
  setup
  if [ "$lock_file" = left-by-a-program ]; then
    mkdir -p "$work/data/Quillmere"
    printf '4242\nquillmere\nhost\n' > "$work/data/Quillmere/pelvor4.mdb.lock"
  fi
  rm -f "$work/second"
  before_hook cp << HOOK
#!/usr/bin/env bash
[ -e "$work/second" ] && exit 0
PATH=\${PATH#"\$HOOK_DIR:"} timeout 60 "$tool" "$work/app" "$work/data/Quillmere" > "$work/second" 2>&1
echo "status \$?" >> "$work/second"
exit 0
HOOK
  said=$(hooked_move)
  status=$?
  unhook
  second=$(content "$work/second")
  [ "$status" = 0 ] && [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the club database" ] &&
    [ "$(content "$work/data/Quillmere/pelvor4.mdb-wal")" = "its last saves" ] ||
    fail "a second ./run, lock file $lock_file: the first: status $status: $said"
  case "$second" in
    *"Another ./run is moving the database $work/app/pelvor4.mdb to $work/data/Quillmere"*"status 1") ;;
    *) fail "a second ./run, lock file $lock_file: said \"$second\"" ;;
  esac
done
rm -f "$work/second"

# The data folder's database is a link to the application folder's own: the two are one file, so
# nothing moves and the program starts on it; while a running copy works on it, nothing starts.
for held in free held; do
  setup
  mkdir -p "$work/data/Quillmere"
  ln -s "$work/app/pelvor4.mdb" "$work/data/Quillmere/pelvor4.mdb"
  if [ "$held" = held ]; then
    said=$(flock "$work/app/pelvor4.mdb.lock" "$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  else
    said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  fi
  status=$?
  [ "$(ls -A "$work/app" | grep -v '\.lock$' | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-shm pelvor4.mdb-wal " ] &&
    [ "$(content "$work/app/pelvor4.mdb")" = "the club database" ] &&
    [ "$(content "$work/app/pelvor4.mdb-wal")" = "its last saves" ] && [ -L "$work/data/Quillmere/pelvor4.mdb" ] &&
    [ "$(ls -A "$work/data/Quillmere")" = pelvor4.mdb ] ||
    fail "data folder's database a link to the application folder's, $held: application folder: $(ls -A "$work/app"), data folder: $(ls -A "$work/data/Quillmere")"
  if [ "$held" = free ]; then
    [ "$status" = 0 ] && [ -z "$said" ] || fail "data folder's database a link to the application folder's: status $status: $said"
  else
    case "$status $said" in
      "1 The database $work/data/Quillmere/pelvor4.mdb is open in a running Quillmere"*) ;;
      *) fail "data folder's database a link to the application folder's, held: status $status: $said" ;;
    esac
  fi
done

passed
