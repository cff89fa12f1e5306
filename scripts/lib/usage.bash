# Sourced by the scripts before they change folder: their usage is their opening comment (the lines after
# `#!`, without the "# "), printed on stdout for --help and on stderr, with exit 2, for what they refuse.
usage_script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

usage() {
  sed -n '2,/^[^#]/ s/^# \{0,1\}//p' "$usage_script"
}

# show_usage: the usage on stdout, exit 0 (--help).
show_usage() {
  usage
  exit 0
}

# usage_error MESSAGE: the message and the usage on stderr, exit 2.
usage_error() {
  {
    echo "$(basename "$usage_script"): $1"
    usage
  } >&2
  exit 2
}

# only_flags "FLAG..." ARGS...: for a script whose arguments are flags alone: --help shows the usage, and an
# argument that is not one of the space-separated FLAGs is refused. The flags given are in $given_flags.
only_flags() {
  local allowed=" $1 " a
  shift
  given_flags=" "
  for a in "$@"; do
    case "$a" in
      -h | --help) show_usage ;;
    esac
    [[ "$allowed" == *" $a "* ]] || usage_error "unknown argument: $a"
    given_flags+="$a "
  done
}

# given FLAG: whether only_flags saw FLAG.
given() {
  [[ "$given_flags" == *" $1 "* ]]
}
