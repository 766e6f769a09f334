#!/usr/bin/env bash
# Installing into a DESTDIR: the program, its manual page (clean under groff's warnings and found by
# man), the bash completion of the options, the commands and their values, and the README; the
# manifest names every file, so that an uninstall removes them all.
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
# too), the program found on PATH by the name typed. Its tickers are those of a data directory named
# with --root, else of SUPLPROG_ROOT's; one whose ticker list cannot be read offers none, quietly.
touch "$dir/report.pdf" "$dir/prices.csv"
mkdir -p "$dir/data/QUILM/MKT1" "$dir/other/QUILM/MKT1" "$dir/broken/QUILM/MKT1"
printf '%-5s' ABC ABD XYZ >"$dir/data/QUILM/MKT1/TKRLIST"
printf '%-5s' OTH >"$dir/other/QUILM/MKT1/TKRLIST"
mkfifo "$dir/broken/QUILM/MKT1/TKRLIST"
completions() {
  PATH=$prefix/bin:$PATH SUPLPROG_ROOT=$dir/other bash -c 'source "$1"; COMP_LINE=$2; COMP_POINT=${#COMP_LINE}
    COMP_WORDS=(); word=
    for ((i = 0; i < ${#COMP_LINE}; i++)); do
      c=${COMP_LINE:i:1}
      case $c in
        " ") [ -n "$word" ] && COMP_WORDS+=("$word"); word= ;;
        [=:]) [ -n "$word" ] && COMP_WORDS+=("$word"); COMP_WORDS+=("$c"); word= ;;
        *) word+=$c ;;
      esac
    done
    [[ $COMP_LINE == *[=:] ]] || COMP_WORDS+=("$word")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _suplprog suplprog; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$prefix/share/bash-completion/completions/suplprog" "$1" 2>&1 | sort | tr '\n' ' '
}
commands="chart export help import report tickers"
options="--chart-png --graphics --help --paper --printer --root --version"
while IFS='|' read -r typed expected; do
  [ "$(completions "$typed")" = "$expected " ] || fail "completing '$typed': $(completions "$typed")"
done <<EOF
suplprog --pa|--paper
suplprog --paper |a4 letter
suplprog --graphics=k|kitty
suplprog --printer l|lp:
suplprog --printer pdf:$dir/re|$dir/report.pdf
suplprog |$(printf '%s\n' $options $commands | sort | xargs)
suplprog --root $dir/data e|export
suplprog --paper a4 |$options
suplprog ex|export
suplprog import --d|--date-format --dry-run
suplprog import --date-format |DD/MM/YYYY DMY MDY MM/DD/YYYY
suplprog import $dir/pr|$dir/prices.csv
suplprog import --ticker A --root $dir/data $dir/data/QUILM/MKT1/T|$dir/data/QUILM/MKT1/TKRLIST
suplprog export --format=|csv ledger
suplprog export --|--currency --format --help --root
suplprog --root $dir/data export A|ABC ABD
suplprog --root=$dir/data export ABC |ABC ABD XYZ
suplprog export --root $dir/data X|XYZ
suplprog export |OTH
suplprog --root $dir/broken export |
suplprog --root $dir/nowhere export |
suplprog report --format |csv json text
suplprog report --weeks |
suplprog tickers |
suplprog --root $dir/data chart |ABC ABD XYZ
suplprog --root $dir/data chart ABC |
suplprog chart OTH 13 --png $dir/rep|$dir/report.pdf
suplprog help |$commands
suplprog help report |
EOF

# Typed in an interactive bash and ended with "|" after the Tab: a directory completes with "/" and
# no blank, so that the path goes on into it; a word that is whole, with a blank.
mkdir "$dir/sub"
printf 'PS1="$ "\nPATH=%q:$PATH\nsource %q\n' "$prefix/bin" "$prefix/share/bash-completion/completions/suplprog" \
  >"$dir/bashrc"
shell() { tmux -S "$dir/tmux.sock" "$@"; }
trap 'shell kill-server 2>/dev/null; restore' EXIT
shell -f /dev/null new-session -d -x 150 -y 5 "bash --rcfile $dir/bashrc -i"
while IFS='|' read -r typed completed; do
  shell send-keys -l "$typed"
  shell send-keys Tab
  shell send-keys -l "|"
  tries=50
  until shell capture-pane -p | grep -qF -- "\$ $completed|"; do
    ((tries-- > 0)) || fail "completing '$typed' in bash: $(shell capture-pane -p)"
    sleep 0.1
  done
  shell send-keys C-u
done <<EOF
suplprog --printer pdf:$dir/su|suplprog --printer pdf:$dir/sub/
suplprog --root $dir/su|suplprog --root $dir/sub/
suplprog imp|suplprog import 
suplprog import $dir/su|suplprog import $dir/sub/
suplprog import --date-format DD|suplprog import --date-format DD/MM/YYYY 
suplprog export --format=l|suplprog export --format=ledger 
suplprog --root=$dir/data chart X|suplprog --root=$dir/data chart XYZ 
suplprog help rep|suplprog help report 
EOF
echo ok
