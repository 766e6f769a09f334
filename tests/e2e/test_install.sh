#!/usr/bin/env bash
# Installing into a DESTDIR: the program, its manual page (clean under groff's warnings and found by
# man), the bash completion of the options and their values, and the README; the manifest names
# every file, so that an uninstall removes them all.
set -u
program=$1
build=$(cd "$(dirname "$program")" && pwd)
dir=$(mktemp -d)
# The test's install must not take the place of the manifest of the user's own.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp "$manifest" "$dir/manifest.saved"
restore() {
  if [ -e "$dir/manifest.saved" ]; then cp "$dir/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$dir"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$dir/dest cmake --install "$build" --prefix /usr/local >"$dir/out" 2>&1 || fail "install: $(cat "$dir/out")"
prefix=$dir/dest/usr/local
files="bin/suplprog share/man/man1/suplprog.1 share/bash-completion/completions/suplprog share/doc/suplprog/README.md"
for file in $files; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ "$(sort "$manifest")" = "$(for file in $files; do echo "/usr/local/$file"; done | sort)" ] ||
  fail "the manifest: $(cat "$manifest")"
"$prefix/bin/suplprog" --version | grep -q '^suplprog [0-9]' || fail "the installed program"

warnings=$(groff -man -ww -z "$prefix/share/man/man1/suplprog.1" 2>&1)
[ -z "$warnings" ] || fail "the manual page: $warnings"
MANPATH=$prefix/share/man MANWIDTH=80 man suplprog 2>"$dir/man-err" >"$dir/man" || fail "man suplprog: $(cat "$dir/man-err")"
for section in SYNOPSIS KEYS OPTIONS COMMANDS PRINTERS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES SUPLPROG_PRINTER_TIMEOUT lp:; do
  grep -q "$section" "$dir/man" || fail "the manual page says nothing of $section"
done

# The completion as bash calls it: the line typed, and its words as bash breaks them (at "=" and ":"
# too).
touch "$dir/report.pdf"
completions() {
  bash -c 'source "$1"; COMP_LINE=$2; COMP_POINT=${#COMP_LINE}; shift 2; COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _suplprog; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$prefix/share/bash-completion/completions/suplprog" "$@" | sort | tr '\n' ' '
}
check() {
  local expected=$1
  shift
  [ "$(completions "$@")" = "$expected" ] || fail "completing '$1': $(completions "$@")"
}
check "--paper " "suplprog --pa" suplprog --pa
check "a4 letter " "suplprog --paper " suplprog --paper ""
check "kitty " "suplprog --graphics=k" suplprog --graphics = k
check "lp: " "suplprog --printer l" suplprog --printer l
check "$dir/report.pdf " "suplprog --printer pdf:$dir/re" suplprog --printer pdf : "$dir/re"

# Typed in an interactive bash, a directory completes with "/" (no blank), so that the path goes on
# into it.
mkdir "$dir/sub"
printf 'PS1="$ "\nsource %q\n' "$prefix/share/bash-completion/completions/suplprog" >"$dir/bashrc"
shell() { tmux -S "$dir/tmux.sock" "$@"; }
trap 'shell kill-server 2>/dev/null; restore' EXIT
shell -f /dev/null new-session -d -x 150 -y 5 "bash --rcfile $dir/bashrc -i"
for typed in "suplprog --printer pdf:$dir/su" "suplprog --root $dir/su"; do
  shell send-keys -l "$typed"
  shell send-keys Tab
  tries=50
  until shell capture-pane -p | grep -qF -- "${typed}b/"; do
    ((tries-- > 0)) || fail "completing '$typed' in bash: $(shell capture-pane -p)"
    sleep 0.1
  done
  shell send-keys C-u
done
echo ok
