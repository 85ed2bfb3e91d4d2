#!/bin/sh
# Starts the program for `cmake --workflow --preset run`. The workflow gives
# its steps /dev/null as standard input: when that is so and there is a
# terminal, the program reads the terminal instead.
if [ ! -t 0 ] && (: < /dev/tty) 2>/dev/null; then
  exec "$1" < /dev/tty
fi
exec "$1"
