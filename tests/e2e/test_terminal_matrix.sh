#!/usr/bin/env bash
# The home screen on every common kind of terminal: its colours (bright as bold on 8 colours,
# reverse video without colour), its boxes (through the line-drawing set in a locale without UTF-8),
# Escape taken as a key, and a resize below 80x25 and back with nothing lost.
. "$(dirname "$0")/lib.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

# The light bar on item 3 as tmux reports its colours.
lit_16=$'\e[93m\e[44mFOR STOCK RUNNING AVERAGES'
lit_8=$'\e[1m\e[33m\e[44mFOR STOCK RUNNING AVERAGES'
# Without colour the box is in reverse video, and the bar in bold as well.
lit_mono=$'│  \e[1mFOR STOCK RUNNING AVERAGES'

check_terminal() {
  local term=$1 lit=$2
  e2e_start_with_term "$term" "$program"
  e2e_wait_for "$home"
  local row
  row=$(e2e_capture_colours | sed -n 10p)
  grep -qF -- "$lit" <<<"$row" || e2e_fail "$term: item 3 is not lit as expected"
  [ "$lit" != "$lit_mono" ] || grep -qF -- "7m" <<<"$row" || e2e_fail "$term: the box is not in reverse video"
  [ "$(e2e_cells 5 19 1)$(e2e_cells 5 20 1)$(e2e_cells 5 64 1)" = "┌─┐" ] || e2e_fail "$term: no box"

  # Escape at the menu is a key of its own, which the menu refuses with the bell (how soon is the
  # terminal's escape delay, a unit test's business).
  e2e_bell_reset
  e2e_keys Escape
  local start
  start=$(e2e_now_ms)
  while ! e2e_bell_rung; do
    (($(e2e_now_ms) - start < 5000)) || e2e_fail "$term: Escape rang no bell"
  done

  # Smaller than the screen: the notice; a key meanwhile still moves the bar.
  e2e_resize 70 20
  e2e_wait_for "PLEASE ENLARGE THE WINDOW TO 80 x 25"
  e2e_keys Down
  e2e_resize 80 25
  e2e_wait_for "$home"
  e2e_wait_gone "PLEASE ENLARGE"
  [ "$(e2e_cells 12 22 40)" = "KALVENDORMATICS MAIN PROGRAM --- PRESS M" ] || e2e_fail "$term: item M lost"
  e2e_kill
}

check_terminal xterm "$lit_8"
check_terminal xterm-256color "$lit_16"
check_terminal tmux-256color "$lit_16"
check_terminal screen-256color "$lit_16"
check_terminal linux "$lit_8"
check_terminal vt220 "$lit_mono"

# A locale whose character set has no box characters: they come through the line-drawing set
# (double lines drawn single), which tmux reports as the set's letters after a shift out (^N).
localedef -i en_US -f ISO-8859-1 "$E2E_DIR/en_US.ISO-8859-1" 2>/dev/null || e2e_fail "localedef failed"
E2E_LOCPATH=$E2E_DIR E2E_LOCALE=en_US.ISO-8859-1 e2e_start_with_term xterm-256color "$program"
e2e_wait_for "$home"
colours=$(e2e_capture_colours)
for row_box in "5 lqqq" "7 tqqq" "14 mqqq"; do
  set -- $row_box
  grep -qF -- $'\x0e'"$2" <<<"$(sed -n "${1}p" <<<"$colours")" || e2e_fail "row $1: no box in ISO-8859-1"
done
grep -qF -- "$lit_16" <<<"$colours" || e2e_fail "item 3 is not lit in ISO-8859-1"
echo "ok"
