#!/bin/sh
# Runs a command at a CPU clock speed:
#
#   cpuspeed_change_exec_wrapper.sh MHZ COMMAND [ARGUMENT...]
#
# The command runs in the wrapper's own working folder, with its arguments exactly as given; its
# output and exit status are passed through. The clock is set by the device's own tool when one is
# installed as set_cpuspeed beside this script (it is given MHZ); elsewhere the clock is left as
# it is.
if [ "$#" -lt 2 ]; then
  echo "usage: cpuspeed_change_exec_wrapper.sh MHZ COMMAND [ARGUMENT...]" >&2
  exit 2
fi
speed=$1
shift
case $speed in
  '' | *[!0-9]*)
    echo "cpuspeed_change_exec_wrapper.sh: not a clock speed: $speed" >&2
    exit 2
    ;;
esac

tool=$(dirname -- "$0")/set_cpuspeed
if [ -x "$tool" ]; then
  "$tool" "$speed" >&2 || echo "cpuspeed_change_exec_wrapper.sh: cannot set the clock to $speed MHz" >&2
fi

exec "$@"
