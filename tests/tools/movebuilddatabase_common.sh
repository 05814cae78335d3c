#!/usr/bin/env bash
# What the tests of tools/move-build-database share, sourced by each: a folder of their own, the
# application folder and data folder set up afresh, and stand-ins for the commands the move runs.
# The test sets NAME before it sources this, and calls passed at its end.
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

# Stand-ins for the commands the move runs (cp, sync, ln, mv, rm, mktemp, cmp, sha256sum, flock,
# mkdir, realpath), on the path before the system's: each is logged, runs "$hooks/before-<command>"
# when that is there, the system's own, and then "$hooks/after-<command>" when that is there. A
# hook that runs one of them itself takes the system's: PATH=${PATH#"$HOOK_DIR:"}.
hooks=$work/hooks
mkdir -p "$hooks"
for command in cp sync ln mv rm mktemp cmp sha256sum flock mkdir realpath; do
  cat > "$hooks/$command" << 'EOF'
#!/usr/bin/env bash
name=$(basename "$0")
echo "$name $*" >> "$HOOK_LOG"
if [ -x "$HOOK_DIR/before-$name" ]; then "$HOOK_DIR/before-$name" "$@"; fi
PATH=${PATH#"$HOOK_DIR:"} "$name" "$@"
status=$?
if [ -x "$HOOK_DIR/after-$name" ]; then "$HOOK_DIR/after-$name" "$@"; fi
exit $status
EOF
  chmod +x "$hooks/$command"
done
export HOOK_DIR=$hooks HOOK_LOG=$work/hook.log
# Runs the move with the stand-ins, in a process group of its own whose number is in $work/pid.
hooked_move() {
  rm -f "$work/pid" "$HOOK_LOG"
  PATH="$hooks:$PATH" setsid --wait bash -c 'echo $$ > "$0"; exec "$@"' "$work/pid" "$tool" "$work/app" \
    "$work/data/Quillmere" 2>&1
}
# after_hook COMMAND: the script on standard input runs after each call of COMMAND; before_hook
# COMMAND, before it.
after_hook() {
  cat > "$hooks/after-$1"
  chmod +x "$hooks/after-$1"
}
before_hook() {
  cat > "$hooks/before-$1"
  chmod +x "$hooks/before-$1"
}
unhook() { rm -f "$hooks"/after-* "$hooks"/before-*; }
leftovers() { ls -A "$work/data/Quillmere" | grep -E 'moving|\.moved-' || true; }

# A move of the database set up afresh (without its log with "no-log"), killed outright once its
# copies have their names, before the originals are removed: the database is in both places.
killed_once_named() {
  setup
  if [ "${1:-}" = no-log ]; then rm -f "$work/app/pelvor4.mdb-wal"; fi
  after_hook sync << 'EOF'
#!/usr/bin/env bash
[ "$2" = "$(dirname "$HOOK_DIR")/data/Quillmere" ] && kill -9 -- -"$(cat "$(dirname "$HOOK_DIR")/pid")"
exit 0
EOF
  (hooked_move) > /dev/null 2>&1
  unhook
}

# killed_at_link NAME: a move of the database set up afresh, killed outright just after it linked
# its copy as NAME in the data folder (pelvor4.mdb-wal, the log first, or pelvor4.mdb).
killed_at_link() {
  setup
  after_hook ln << HOOK
#!/usr/bin/env bash
[ "\${!#}" = "$work/data/Quillmere/$1" ] && kill -9 -- -"\$(cat "$work/pid")"
exit 0
HOOK
  (hooked_move) > /dev/null 2>&1
  unhook
}
# Work saved on the database in the application folder by the program started there, which folds
# its log in as it ends.
work_in_app() {
  printf 'the club database, with later work' > "$work/app/pelvor4.mdb"
  rm -f "$work/app/pelvor4.mdb-wal" "$work/app/pelvor4.mdb-shm"
}

# Ends the test: status 1 when a check failed.
passed() {
  if [ "$failures" -gt 0 ]; then exit 1; fi
  echo "$NAME: all passed"
}
