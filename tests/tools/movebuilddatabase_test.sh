#!/usr/bin/env bash
# tools/move-build-database, as ./run calls it: a database an earlier build left in the application
# folder moves to the data folder with its write-ahead file, whole or not at all, and nothing moves
# while a running copy of the program holds its lock (held here as the program holds it: flock on
# the lock file, or a lock of the database file's byte at 1 GiB + 4096).
#
#   movebuilddatabase_test.sh TOOL
NAME=move-build-database
source "$(dirname "$0")/movebuilddatabase_common.sh"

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
    [ ! -e "$work/data" ] || fail "$beside, full disk: the data folder the move made was left: $(ls -AR "$work/data")"
  else
    [ "$(ls -A "$work/data/Quillmere")" = pelvor4.mdb ] || fail "$beside, full disk: left in the data folder: $(ls -A "$work/data/Quillmere")"
    [ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the user database" ] || fail "$beside, full disk: the user database changed"
  fi
  case "$said" in
    *"could not be moved to $work/data/Quillmere: File too large. Nothing was moved"*"Make room on the disk"*) ;;
    *) fail "$beside, full disk: said \"$said\"" ;;
  esac
done

# The move killed outright (as a power cut or a closed session does) once its copies are whole and
# before they have their names, into an empty data folder and into one that holds a database.
# The user then works on the database in the application folder (the program run from there
# saves, and folds its log in when it ends), and runs the move again: the later save is what
# moves, with no log of the earlier copy beside it; nothing the killed move left stays, nor its
# lock file in the application folder.
for beside in empty holding-a-database; do
  setup
  if [ "$beside" = holding-a-database ]; then
    mkdir -p "$work/data/Quillmere"
    printf 'the user database' > "$work/data/Quillmere/pelvor4.mdb"
  fi
  after_hook cp << 'EOF'
#!/usr/bin/env bash
case "$3" in *-wal*) ;; *) kill -9 -- -"$(cat "$(dirname "$HOOK_DIR")/pid")" ;; esac
EOF
  (hooked_move) > /dev/null 2>&1
  unhook
  [ -n "$(leftovers)" ] || fail "killed before the names, $beside: the kill came elsewhere: $(ls -A "$work/data/Quillmere")"
  printf 'the club database, with a later save' > "$work/app/pelvor4.mdb"
  rm -f "$work/app/pelvor4.mdb-wal" "$work/app/pelvor4.mdb-shm"
  said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "killed before the names, $beside: the next run: status $status: $said"
  moved=$work/data/Quillmere/pelvor4.mdb
  if [ "$beside" = holding-a-database ]; then
    [ "$(content "$moved")" = "the user database" ] || fail "killed before the names, $beside: the user database changed"
    moved=$(ls "$work/data/Quillmere"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
  fi
  [ "$(content "$moved")" = "the club database, with a later save" ] ||
    fail "killed before the names, $beside: moved \"$(content "$moved")\""
  [ ! -e "$moved-wal" ] || fail "killed before the names, $beside: a log was put beside the later save: $(content "$moved-wal")"
  [ -z "$(leftovers)" ] || fail "killed before the names, $beside: the killed move's files stay: $(leftovers)"
  [ -z "$(ls -A "$work/app")" ] || fail "killed before the names, $beside: left in the application folder: $(ls -A "$work/app")"
done

# What older moves that were killed left (copies under their fixed names, one of them dated) is
# removed by the next move, and only that.
setup
mkdir -p "$work/data/Quillmere"
printf 'the user database' > "$work/data/Quillmere/pelvor4.mdb"
for left in pelvor4.mdb.moving pelvor4.mdb-wal.moving pelvor4-from-build-20260101-101010.mdb.moving \
            pelvor4-from-build-20260101-101010.mdb-wal.moving pelvor4-moving-Ab12Cd34.mdb; do
  printf 'a copy cut short' > "$work/data/Quillmere/$left"
done
printf 'kept' > "$work/data/Quillmere/pelvor4-from-build-20250101-101010.mdb"
"$tool" "$work/app" "$work/data/Quillmere" > /dev/null 2>&1 || fail "older leftovers: it failed"
[ -z "$(leftovers)" ] || fail "older leftovers: they stay: $(leftovers)"
[ "$(content "$work/data/Quillmere/pelvor4-from-build-20250101-101010.mdb")" = kept ] ||
  fail "older leftovers: a moved database went"

# A copy of the program started on the data folder while the move copies (from another build
# folder, say): as the program does, it makes the database there from the empty one when there is
# none, and works on it only once it holds its lock. Whatever it works on stays its own: no copy
# is renamed over its database, nor its live log set aside; the club's database is moved whole
# under a name of its own.
setup
after_hook cp << 'EOF'
#!/usr/bin/env bash
data=$(dirname "$HOOK_DIR")/data/Quillmere
[ -e "$data/program-started" ] && exit 0
: > "$data/program-started"
if [ ! -e "$data/pelvor4.mdb" ]; then
  printf 'a new empty database' > "$data/pelvor4.mdb.part" && mv -n -T "$data/pelvor4.mdb.part" "$data/pelvor4.mdb"
fi
(
  if flock -n 9; then
    printf ', its work' >> "$data/pelvor4.mdb"
    printf 'its live log' > "$data/pelvor4.mdb-wal"
    echo works > "$data/program-started"
    exec sleep 60
  fi
  echo refused > "$data/program-started"
) 9>> "$data/pelvor4.mdb.lock" > /dev/null 2>&1 &
echo $! > "$data/program-pid"
for _ in $(seq 1 100); do [ -s "$data/program-started" ] && break; sleep 0.05; done
exit 0
EOF
said=$(hooked_move)
status=$?
unhook
data=$work/data/Quillmere
started=$(content "$data/program-started")
kill "$(cat "$data/program-pid")" 2> /dev/null
rm -f "$data/program-started" "$data/program-pid"
case "$started" in
  works)
    [ "$(content "$data/pelvor4.mdb")" = "a new empty database, its work" ] ||
      fail "a copy started meanwhile: its database was replaced by \"$(content "$data/pelvor4.mdb")\""
    [ "$(content "$data/pelvor4.mdb-wal")" = "its live log" ] || fail "a copy started meanwhile: its live log was set aside" ;;
  refused)
    [ "$(content "$data/pelvor4.mdb")" = "a new empty database" ] ||
      fail "a copy started meanwhile: the database it made was replaced by \"$(content "$data/pelvor4.mdb")\"" ;;
  *) fail "a copy started meanwhile: it never started ($started)" ;;
esac
moved=$(ls "$data"/pelvor4-from-build-*.mdb 2> /dev/null | head -n 1)
[ "$status" = 0 ] && [ "$(content "$moved")" = "the club database" ] && [ "$(content "$moved-wal")" = "its last saves" ] ||
  fail "a copy started meanwhile: the club database was not moved whole beside it (status $status): $said"

# Each copy is written through to the disk before it takes its name: in the order of the calls,
# the copy's own sync comes before the link or move that names it.
setup
hooked_move > /dev/null || fail "order: the move failed"
copies=$(grep -E '^cp ' "$HOOK_LOG" | awk '{ print $NF }')
[ "$(echo "$copies" | wc -l)" = 2 ] || fail "order: not two copies: $(cat "$HOOK_LOG")"
for copy in $copies; do
  synced=$(grep -nF "$copy" "$HOOK_LOG" | grep -E '^[0-9]+:sync ' | head -n 1 | cut -d: -f1)
  named=$(grep -nF "$copy" "$HOOK_LOG" | grep -E '^[0-9]+:(ln|mv) ' | head -n 1 | cut -d: -f1)
  [ -n "$synced" ] && [ "$synced" -lt "$named" ] || fail "order: $copy was named before it was synced: $(cat "$HOOK_LOG")"
done

# A hang-up, interrupt or request to end that comes once the copies have their names waits until
# the originals are removed: the database is in one place, and that is said; the program is not
# started.
setup
after_hook sync << 'EOF'
#!/usr/bin/env bash
[ "$2" = "$(dirname "$HOOK_DIR")/data/Quillmere" ] && kill -TERM "$(cat "$(dirname "$HOOK_DIR")/pid")"
exit 0
EOF
said=$(hooked_move)
status=$?
unhook
[ "$status" = 1 ] || fail "ended once named: status $status, not 1: $said"
[ "$(content "$work/data/Quillmere/pelvor4.mdb")" = "the club database" ] || fail "ended once named: the database did not move"
[ -z "$(ls -A "$work/app")" ] || fail "ended once named: the database is in both places: $(ls -A "$work/app")"
case "$said" in
  *"moved out of $work/app/ to $work/data/Quillmere/pelvor4.mdb"*"finished first; the program was not started"*) ;;
  *) fail "ended once named: said \"$said\"" ;;
esac

# Killed outright once the copies have their names, before the originals are removed: the
# database is in both places, and the next run sees that the two are one, removes the originals,
# says so and moves nothing again.
killed_once_named
[ -e "$work/app/pelvor4.mdb" ] && [ -e "$work/data/Quillmere/pelvor4.mdb" ] || fail "killed once named: the kill came elsewhere"
said=$("$tool" "$work/app" "$work/data/Quillmere" 2>&1)
status=$?
[ "$status" = 0 ] || fail "killed once named: the next run: status $status: $said"
[ "$(ls -A "$work/data/Quillmere" | tr '\n' ' ')" = "pelvor4.mdb pelvor4.mdb-wal " ] ||
  fail "killed once named: the data folder holds $(ls -A "$work/data/Quillmere")"
[ "$(content "$work/data/Quillmere/pelvor4.mdb-wal")" = "its last saves" ] || fail "killed once named: the log changed"
[ -z "$(ls -A "$work/app")" ] || fail "killed once named: left in the application folder: $(ls -A "$work/app")"
case "$said" in
  *"the two are one"*) ;;
  *) fail "killed once named: said \"$said\"" ;;
esac

# The data folder's database is a link to a file elsewhere, on which a running copy of the program
# works: its lock file lies beside that file, where the move looks for it. Nothing moves.
setup
mkdir -p "$work/data/Quillmere" "$work/elsewhere"
printf 'the user database' > "$work/elsewhere/club.mdb"
ln -s "$work/elsewhere/club.mdb" "$work/data/Quillmere/pelvor4.mdb"
said=$(flock "$work/elsewhere/club.mdb.lock" "$tool" "$work/app" "$work/data/Quillmere" 2>&1)
status=$?
[ "$status" = 1 ] || fail "linked database held: status $status, not 1: $said"
[ "$(ls -A "$work/data/Quillmere")" = pelvor4.mdb ] ||
  fail "linked database held: the data folder holds $(ls -A "$work/data/Quillmere")"
[ "$(content "$work/app/pelvor4.mdb")" = "the club database" ] || fail "linked database held: the database moved"
case "$said" in
  *"$work/data/Quillmere/pelvor4.mdb is open in a running Quillmere, so nothing was moved"*) ;;
  *) fail "linked database held: said \"$said\"" ;;
esac

passed
