#!/usr/bin/env bash
# The command line outside the full screen: --help, --version, a bad option and a data root that
# cannot be made end at once with a message and the right status.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" --help >"$dir/help" || fail "--help failed"
for text in "--root DIR" "--chart-png PATH" "columns and 24 rows" "F1" "F7" "X leaves it" "SUPLPROG_PRINTER" \
  "SUPLPROG_ROOT" "PRINTOUT.PRN" "QUILM/MKT1" "~/ is the home"; do
  grep -qF -- "$text" "$dir/help" || fail "--help says nothing of $text"
done
"$program" --version | grep -qE '^suplprog [0-9]' || fail "--version"
"$program" --bogus 2>"$dir/err" </dev/null && fail "--bogus accepted"
grep -q "unknown argument: --bogus" "$dir/err" || fail "no message for --bogus"

touch "$dir/file"
script -qec "$program --root $dir/file/sub" /dev/null >"$dir/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "an impossible data root was accepted"
grep -q "$dir/file/sub" "$dir/out" || fail "the message does not name the data root"
grep -q $'\e\[?1049h' "$dir/out" && fail "the full screen started"
echo "ok"
