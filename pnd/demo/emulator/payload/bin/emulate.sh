#!/usr/bin/env bash
# A stand-in emulator: prints its arguments (the ROM path last) and appends them, one line per run,
# to played.log in the folder it runs in (the application's appdata folder when mounted).
printf 'emulating:'
printf ' %q' "$@"
printf '\n'
{
  printf '%s' "$(date '+%F %T')"
  printf ' %q' "$@"
  printf '\n'
} >>played.log
