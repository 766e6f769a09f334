# ctest's start and result lines fitted to an 80-column terminal: ctest pads every test name with
# dots to the longest one; here a name is followed by its status at once, and a name too long for
# the line is cut, with "~" where it was cut. Every other line passes as it is.
/^ +Start +[0-9]+: / && length > 80 { print substr($0, 1, 79) "~"; next }
{
  if (!match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /)) { print; next }
  head = substr($0, 1, RLENGTH)
  rest = substr($0, RLENGTH + 1)
  if (!match(rest, /[ .]+(\*\*\*)?[A-Z][^.]* +[0-9.]+ sec$/)) { print; next }
  name = substr(rest, 1, RSTART - 1)
  status = substr(rest, RSTART)
  sub(/^[ .]+/, "", status)
  room = 80 - length(head) - length(status) - 2
  if (length(name) > room) name = substr(name, 1, room - 1) "~"
  printf "%s%s  %s\n", head, name, status
}
