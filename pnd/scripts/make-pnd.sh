#!/usr/bin/env bash
# Builds a package file: the payload folder as a tar archive (none without one), then the
# description, then a line break and the trailer line "ZPND-DESCRIPTION <description length>".
#
#   make-pnd.sh OUTPUT DESCRIPTION.xml [PAYLOAD_FOLDER]
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: make-pnd.sh OUTPUT DESCRIPTION.xml [PAYLOAD_FOLDER]" >&2
  exit 2
fi
output=$1
description=$2
payload=${3-}

tmp=$(mktemp -- "$output.XXXXXX")
trap 'rm -f -- "$tmp"' EXIT
if [[ -n $payload ]]; then
  tar -c -f - -C "$payload" --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner . >"$tmp"
fi
cat -- "$description" >>"$tmp"
printf '\nZPND-DESCRIPTION %d\n' "$(stat -c %s -- "$description")" >>"$tmp"
mv -f -- "$tmp" "$output"
trap - EXIT
