#!/usr/bin/env bash
# tools/move-build-database, as ./run calls it: a database an earlier build left in the application
# folder moves to the data folder with its write-ahead file, whole or not at all, and nothing moves
# while a running copy of the program holds its lock (held here as the program holds it: flock on
# the lock file, or a lock of the database file's byte at 1 GiB + 4096).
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
# together, the index goes, and a lock file made by the move does not stay behind (one that was
# there stays as it was).
for left in no-lock-file stale-lock-file; do
  setup
  if [ "$left" = stale-lock-file ]; then printf '4242\nquillmere\nhost\n' > "$work/app/pelvor4.mdb.lock"; fi
  said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "$left: status $status: $said"
  [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the club database" ] || fail "$left: the database did not move"
  [ "$(content "$work/data/Quillmere/pelvor4.mdb-wal")" = "its last saves" ] || fail "$left: its log did not go with it"
  if [ "$left" = stale-lock-file ]; then
    [ "$(ls -A "$work/app")" = pelvor4.mdb.lock ] || fail "$left: left in the application folder: $(ls -A "$work/app")"
    [ "$(content "$work/app/pelvor4.mdb.lock")" = "$(printf '4242\nquillmere\nhost')" ] || fail "$left: the lock file was changed"
  else
    [ -z "$(ls -A "$work/app")" ] || fail "$left: left in the application folder: $(ls -A "$work/app")"
  fi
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

# A running copy whose lock file was removed (by hand) still holds the byte of the database file:
# nothing moves. The byte is held here by a lock of the process, as the program's own conflicts with.
if command -v perl > /dev/null && [ "$(uname -m)" = x86_64 -o "$(uname -m)" = aarch64 ]; then
  setup
  rm -f "$work/locked"
  perl -e 'use Fcntl; open(my $f, "+<", $ARGV[0]) or die; my $l = pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 1073741824 + 4096, 1, 0);
           fcntl($f, F_SETLK, $l) or die "lock: $!"; open(my $o, ">", $ARGV[1]); close $o; sleep 60' \
    "$work/app/pelvor4.mdb" "$work/locked" &
  holder=$!
  for _ in $(seq 1 100); do [ -e "$work/locked" ] && break; sleep 0.05; done
  said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  status=$?
  kill "$holder" 2> /dev/null
  wait "$holder" 2> /dev/null
  [ -e "$work/locked" ] || fail "byte lock: the lock could not be taken"
  [ "$status" = 1 ] || fail "byte lock: status $status, not 1"
  [ "$(content "$work/app/pelvor4.mdb")" = "the club database" ] || fail "byte lock: the database moved"
  [ "$(content "$work/app/pelvor4.mdb-wal")" = "its last saves" ] || fail "byte lock: the write-ahead file moved"
  [ ! -e "$work/app/pelvor4.mdb.lock" ] || fail "byte lock: the lock file made here stayed"
  [ ! -e "$work/data" ] || fail "byte lock: the data folder was made"
  case "$said" in
    *"is open in a running Quillmere, so nothing was moved"*) ;;
    *) fail "byte lock: said \"$said\"" ;;
  esac
else
  echo "SKIP: byte lock (no perl, or a machine whose lock record is not known here)"
fi

# A data folder whose disk cannot take the database (a limit on the size of the files the move
# writes, with its signal ignored, stands in for a full disk), empty or holding a database already:
# nothing moves, the application folder stays as it was with the log and index, nothing of the
# attempt is left in the data folder, and it says that nothing was moved and why.
for beside in empty holding-a-database; do
  setup
  head -c 300000 /dev/zero | tr '\0' 'x' > "$work/app/pelvor4.mdb"
  if [ "$beside" = holding-a-database ]; then
    mkdir -p "$work/data/Quillmere"
    printf 'the user database' > "$work/data/Quillmere/pelvor4.mdb"
  fi
  said=$(trap '' XFSZ; ulimit -f 100; "$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  status=$?
  [ "$status" = 1 ] || fail "$beside, full disk: status $status, not 1: $said"
  [ "$(wc -c < "$work/app/pelvor4.mdb")" = 300000 ] || fail "$beside, full disk: the database in the application folder changed"
  [ "$(content "$work/app/pelvor4.mdb-wal")" = "its last saves" ] || fail "$beside, full disk: the write-ahead file moved"
  [ "$(content "$work/app/pelvor4.mdb-shm")" = "its index" ] || fail "$beside, full disk: the index was removed"
  [ "$(ls -A "$work/app" | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-shm pelvor4.mdb-wal " ] ||
    fail "$beside, full disk: the application folder holds $(ls -A "$work/app")"
  if [ "$beside" = empty ]; then
    [ ! -e "$work/data" ] || [ -z "$(ls -A "$work/data/Quillmere" 2> /dev/null)" ] ||
      fail "$beside, full disk: left in the data folder: $(ls -A "$work/data/Quillmere")"
  else
    [ "$(ls -A "$work/data/Quillmere")" = pelvor4.mdb ] || fail "$beside, full disk: left in the data folder: $(ls -A "$work/data/Quillmere")"
    [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the user database" ] || fail "$beside, full disk: the user database changed"
  fi
  case "$said" in
    *"could not be moved to $work/data/Quillmere: File too large. Nothing was moved"*"Make room on the disk"*) ;;
    *) fail "$beside, full disk: said \"$said\"" ;;
  esac
done

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "move-build-database: all passed"
