#!/usr/bin/env bash
# The command line outside the full screen: --help, --version, a bad option or command and a data
# root that cannot be made end at once with a message and the right status.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" --help >"$dir/help" || fail "--help failed"
for text in "--root DIR" "--chart-png PATH" "columns and 24 rows" "F1" "F7" "X leaves it" "SUPLPROG_PRINTER" \
  "SUPLPROG_ROOT" "PRINTOUT.PRN" "QUILM/MKT1" "~/ is the home" "SUPLPROG_PRINTER_TIMEOUT" "SUPLPROG_PAPER" \
  "NO_COLOR" "pdf:PATH" "lp:DESTINATION" "text:PATH" "--paper SIZE" "Where they do not act"; do
  grep -qF -- "$text" "$dir/help" || fail "--help says nothing of $text"
done
[ "$("$program" --version)" = "suplprog $(sed -n 's/^project(suplprog VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")" ] || fail "--version"
# A wrong command line: its message, the hint, status 2 and nothing on the standard output.
while IFS='|' read -r given message; do
  # shellcheck disable=SC2086 # the words of the command line
  "$program" $given >"$dir/out" 2>"$dir/err" </dev/null
  status=$?
  [ "$status" = 2 ] || fail "$given: exit status $status"
  [ "$(cat "$dir/err")" = "suplprog: $message
Try 'suplprog --help'." ] || fail "$given: $(cat "$dir/err")"
  [ -s "$dir/out" ] && fail "$given wrote to the standard output"
done <<'EOF'
--bogus|unknown option '--bogus'
--paper legal|--paper takes letter or a4
foo|unknown command 'foo'
--root /nowhere imports|unknown command 'imports'
--graphics cells foo --bogus|unknown command 'foo'
--paper a4 import x.csv|the command 'import' comes first (after --root DIR, if any)
EOF

touch "$dir/file"
script -qec "$program --root $dir/file/sub" /dev/null >"$dir/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "an impossible data root was accepted"
grep -q "$dir/file/sub" "$dir/out" || fail "the message does not name the data root"
grep -q $'\e\[?1049h' "$dir/out" && fail "the full screen started"
# A terminal type that cannot show the screen is refused by name, before anything is touched.
for term in dumb no-such-terminal; do
  TERM=$term script -qec "$program --root $dir/root-$term" /dev/null >"$dir/out" 2>&1
  status=$?
  [ "$status" = 1 ] || fail "TERM=$term: exit status $status"
  grep -q "\"$term\"" "$dir/out" || fail "TERM=$term: the message does not name it"
  grep -q "set TERM" "$dir/out" || fail "TERM=$term: the message does not say what to set"
  grep -q $'\e\[?1049h' "$dir/out" && fail "TERM=$term: the full screen started"
  [ -e "$dir/root-$term" ] && fail "TERM=$term: the data directory was created"
done

# A bad printer setting is a wrong option, refused before the data directory is made.
for setting in "--printer lpt1:unknown printer \"lpt1\"" "SUPLPROG_PAPER=b5:paper \"b5\"" \
  "SUPLPROG_PRINTER_TIMEOUT=soon:SUPLPROG_PRINTER_TIMEOUT \"soon\""; do
  given=${setting%%:*}
  case $given in
    --*) script -qec "$program --root $dir/new-root $given" /dev/null >"$dir/out" 2>&1 ;;
    *) env "$given" script -qec "$program --root $dir/new-root" /dev/null >"$dir/out" 2>&1 ;;
  esac
  status=$?
  [ "$status" = 2 ] || fail "$given: exit status $status"
  grep -qF "${setting#*:}" "$dir/out" || fail "no message for $given: $(cat "$dir/out")"
  [ -e "$dir/new-root" ] && fail "the data directory was created for $given"
done
echo "ok"
