#!/usr/bin/env bash
# tools/move-build-database, as ./run calls it: a database an earlier build left in the application
# folder moves to the data folder with its write-ahead file, and nothing moves while a running copy
# of the program holds its lock (held here as the program holds it, through flock on the lock file).
#
#   movebuilddatabase_test.sh TOOL
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# An application folder holding a database with its write-ahead log and index, and an empty data folder.
setup() {
  rm -rf "$work/app" "$work/data"
  mkdir -p "$work/app"
  printf 'the club database' > "$work/app/pelvor4.mdb"
  printf 'its last saves' > "$work/app/pelvor4.mdb-wal"
  printf 'its index' > "$work/app/pelvor4.mdb-shm"
}
content() { cat "$1" 2> /dev/null || echo "<missing $1>"; }

# A running copy holds the lock: nothing moves, nothing is removed, it says so and ends with 1.
setup
said=$(flock "$work/app/pelvor4.mdb.lock" "$tool" "$work/app" "$work/data/Quillmere" 2>&1)
status=$?
[ "$status" = 1 ] || fail "held lock: status $status, not 1"
[ "$(content "$work/app/pelvor4.mdb")" = "the club database" ] || fail "held lock: the database moved or changed"
[ "$(content "$work/app/pelvor4.mdb-wal")" = "its last saves" ] || fail "held lock: the write-ahead file moved"
[ "$(content "$work/app/pelvor4.mdb-shm")" = "its index" ] || fail "held lock: the index was removed"
[ ! -e "$work/data" ] || fail "held lock: the data folder was made"
case "$said" in
  *"is open in a running Quillmere, so nothing was moved"*) ;;
  *) fail "held lock: said \"$said\"" ;;
esac

# No copy runs (a lock file a crashed copy left is no lock): the database and its log move
# together, the index goes, and no lock file stays behind.
for left in no-lock-file stale-lock-file; do
  setup
  if [ "$left" = stale-lock-file ]; then printf '4242\nquillmere\nhost\n' > "$work/app/pelvor4.mdb.lock"; fi
  said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "$left: status $status: $said"
  [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the club database" ] || fail "$left: the database did not move"
  [ "$(content "$work/data/Quillmere/pelvor4.mdb-wal")" = "its last saves" ] || fail "$left: its log did not go with it"
  [ -z "$(ls -A "$work/app")" ] || fail "$left: left in the application folder: $(ls -A "$work/app")"
  [ ! -e "$work/data/Quillmere/pelvor4.mdb-shm" ] || fail "$left: the index was moved"
done

# The data folder holds a database already: the moved one takes a name of its own beside it.
setup
mkdir -p "$work/data/Quillmere"
printf 'the user database' > "$work/data/Quillmere/pelvor4.mdb"
"$tool" "$work/app" "$work/data/Quillmere" > /dev/null 2>&1 || fail "beside a database: it failed"
[ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the user database" ] || fail "beside a database: it was written over"
moved=$(ls "$work/data/Quillmere" | grep -c '^pelvor4-from-build-[0-9-]*\.mdb$')
[ "$moved" = 1 ] || fail "beside a database: $moved moved copies: $(ls "$work/data/Quillmere")"

# A link in the application folder leads to a database that lies elsewhere: it stays.
setup
rm "$work/app/pelvor4.mdb"
printf 'elsewhere' > "$work/elsewhere.mdb"
ln -s "$work/elsewhere.mdb" "$work/app/pelvor4.mdb"
"$tool" "$work/app" "$work/data/Quillmere" > /dev/null 2>&1 || fail "link: it failed"
[ -L "$work/app/pelvor4.mdb" ] && [ ! -e "$work/data" ] || fail "link: the link was moved"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "move-build-database: all passed"
