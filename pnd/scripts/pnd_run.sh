#!/usr/bin/env bash
# Mounts, unmounts and runs packages for the package library.
#
#   pnd_run.sh mount   --mount-root DIR --df PROGRAM --package PATH --id ID [--no-union]
#   pnd_run.sh unmount --mount-root DIR --df PROGRAM --package PATH --id ID
#   pnd_run.sh run     --mount-root DIR --df PROGRAM --package PATH --id ID [--startdir DIR]
#                      [--clock MHZ] [--no-union] [--no-x11] [--viewer] -- COMMAND [ARGUMENT...]
#
# A mounted package is DIR/ID. Its payload (a package file's tar archive, unpacked under
# DIR/.payload/ID, or an application folder itself) is linked into the package's appdata folder,
# the folder ID under pandora/appdata on the file system that df names for the package, and DIR/ID
# links to that appdata folder: files in appdata show over the payload's, and what is written into
# either place is found in both, as on the handheld's union mount. With --no-union DIR/ID links to
# the payload alone. Unmounting removes only the links that mounting made and the unpacked payload;
# what was written into the unpacked payload while it was mounted (through a linked folder or file,
# or with --no-union) is moved first into the appdata folder, at the same place, so that nothing a
# program writes under DIR/ID is lost. Where appdata holds an entry of its own at such a place the
# unmount fails and leaves the package mounted.
# A run's COMMAND and start folder are the package's and must lie inside DIR/ID: a COMMAND that is
# absolute, or either climbing out with "..", is refused before anything is mounted, and either
# leading elsewhere once mounted, its links resolved (a payload may hold links to anywhere), is
# refused before anything runs; only the mount folder, the appdata folder and the payload count as
# inside. With --viewer, COMMAND is a program of the system's (a viewer) and runs as given.
# Exit status: 0 done, 1 failed, 2 bad command line; run exits with the command's status.
set -uo pipefail

usage() {
  echo "usage: pnd_run.sh mount|unmount|run --mount-root DIR --df PROGRAM --package PATH --id ID" \
    "[--startdir DIR] [--clock MHZ] [--no-union] [--no-x11] [--viewer]" \
    "[-- COMMAND [ARGUMENT...]]" >&2
  exit 2
}

fail() {
  echo "pnd_run.sh: $*" >&2
  exit 1
}

absolute() {
  if [[ $1 == /* ]]; then printf '%s' "$1"; else printf '%s/%s' "$PWD" "$1"; fi
}

# True when the path $1, joined below a folder and read without following links, names something
# outside that folder: its ".." elements climb above the start.
climbs_out() {
  local rest=$1 element depth=0
  while [[ -n $rest ]]; do
    element=${rest%%/*}
    if [[ $rest == */* ]]; then rest=${rest#*/}; else rest=; fi
    case $element in
      '' | .) ;;
      ..) ((--depth >= 0)) || return 0 ;;
      *) ((++depth)) ;;
    esac
  done
  return 1
}

# The path $1 with its links resolved as far as it exists; the rest is kept as written.
resolved() {
  local path=$1 rest= real
  until real=$(realpath -e -- "$path" 2>/dev/null); do
    [[ $path == */* ]] || return 1
    rest=/${path##*/}$rest
    path=${path%/*}
  done
  printf '%s%s' "$real" "$rest"
}

# True when the path $1, its links resolved, is the mount folder, the appdata folder it shows or
# the payload, or lies inside one of them. What does not exist leads nowhere.
lies_inside() {
  local path root
  path=$(resolved "$1") || return 1
  for root in "$mount_folder" "$payload"; do
    root=$(realpath -e -- "$root" 2>/dev/null) || continue
    [[ $path == "$root" || $path == "$root"/* ]] && return 0
  done
  return 1
}

[[ $# -ge 1 ]] || usage
action=$1
shift
root=
df=df
package=
id=
startdir=
union=1
viewer=0
command=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --mount-root | --df | --package | --id | --startdir | --clock)
      [[ $# -ge 2 ]] || usage
      case $1 in
        --mount-root) root=$2 ;;
        --df) df=$2 ;;
        --package) package=$2 ;;
        --id) id=$2 ;;
        --startdir) startdir=$2 ;;
        --clock) ;; # the handheld sets its clock here; a desktop keeps its own
      esac
      shift 2
      ;;
    --no-union) union=0; shift ;;
    --no-x11) shift ;;
    --viewer) viewer=1; shift ;;
    --) shift; command=("$@"); break ;;
    *) usage ;;
  esac
done
[[ -n $root && -n $package ]] || usage
case $id in
  '' | . | .. | */* | *[[:cntrl:]]*) fail "refusing the mount id '$id'" ;;
esac
[[ -e $package ]] || fail "no package at $package"

root=$(absolute "$root")
package=$(absolute "$package")
while [[ $package == */ && $package != / ]]; do package=${package%/}; done
mount_folder=$root/$id
payload_cache=$root/.payload/$id
# What the unpacked payload held when it was unpacked, to tell what was written into it later.
manifest=$root/.manifest/$id
if [[ -d $package ]]; then payload=$package; else payload=$payload_cache; fi

# The mount point is the rest of df's last non-empty line from its sixth field on.
appdata_folder() {
  local line last= mount_point
  while IFS= read -r line; do
    [[ $line =~ [^[:space:]] ]] && last=$line
  done < <("$df" "$package" 2>/dev/null)
  read -r _ _ _ _ _ mount_point <<<"$last"
  [[ -n $mount_point ]] || return 1
  printf '%s/pandora/appdata/%s' "$mount_point" "$id"
}

unpack_payload() {
  local line size
  line=$(tail -c 64 -- "$package" | tail -n 1)
  [[ $line =~ ^ZPND-DESCRIPTION\ ([0-9]+)$ ]] || fail "not a package file: $package"
  size=$(($(stat -c %s -- "$package") - BASH_REMATCH[1] - ${#line} - 2))
  ((size >= 0)) || fail "not a package file: $package"
  mkdir -p -- "$payload_cache" || fail "cannot create $payload_cache"
  if ((size > 0)); then
    head -c "$size" -- "$package" | tar -x -f - -C "$payload_cache" --no-same-owner ||
      { rm -rf -- "$payload_cache"; fail "cannot unpack $package"; }
  fi
  mkdir -p -- "${manifest%/*}" && list_payload >"$manifest" ||
    { cleanup_payload; fail "cannot record the payload of $package"; }
}

# Every entry of the unpacked payload, each as its path and then what tells a changed one apart
# (type, inode, size, time of the last write), NUL-terminated.
list_payload() {
  find "$payload_cache" -mindepth 1 -printf '%P\0%y %i %s %T@\0'
}

# The paths, NUL-terminated, of what was written into the unpacked payload since it was recorded:
# new entries and changed files. A folder that only changed its contents is not listed.
written_payload() {
  local path state before
  local -A recorded=()
  while IFS= read -r -d '' path && IFS= read -r -d '' state; do
    recorded[$path]=$state
  done <"$manifest"
  while IFS= read -r -d '' path && IFS= read -r -d '' state; do
    before=${recorded[$path]-}
    [[ $state == "$before" ]] && continue
    [[ $state == 'd '* && $before == 'd '* ]] && continue
    printf '%s\0' "$path"
  done < <(list_payload)
}

# Moves what was written into the unpacked payload into the appdata folder ($1, else the one df
# names), at the same places, once the links into the payload are gone. Fails when appdata holds
# an entry of its own in the way; what was not moved stays in the payload.
keep_written() {
  local path target appdata=$1 written=()
  [[ -f $manifest ]] || return 0
  while IFS= read -r -d '' path; do written+=("$path"); done < <(written_payload)
  ((${#written[@]} > 0)) || return 0
  if [[ -z $appdata ]] && ! appdata=$(appdata_folder); then
    echo "pnd_run.sh: no file system found for $package" >&2
    return 1
  fi
  for path in "${written[@]}"; do
    [[ -d $payload_cache/$path && ! -L $payload_cache/$path ]] && continue
    target=$appdata/$path
    if [[ -e $target || -L $target ]]; then
      echo "pnd_run.sh: cannot keep $path of $package: $target is in the way" >&2
      return 1
    fi
  done
  for path in "${written[@]}"; do
    target=$appdata/$path
    if [[ -d $payload_cache/$path && ! -L $payload_cache/$path ]]; then
      mkdir -p -- "$target" || return 1
    else
      mkdir -p -- "${target%/*}" && mv -f -- "$payload_cache/$path" "$target" || return 1
    fi
  done
}

# Links every entry of the payload folder $1 into the appdata folder $2 unless appdata has an entry
# of that name; folders present in both are merged the same way.
link_payload() {
  local entry name target
  for entry in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    [[ -e $entry || -L $entry ]] || continue
    name=${entry##*/}
    target=$2/$name
    if [[ ! -e $target && ! -L $target ]]; then
      ln -s -- "$entry" "$target" || return 1
    elif [[ -d $entry && ! -L $entry && -d $target && ! -L $target ]]; then
      link_payload "$entry" "$target" || return 1
    fi
  done
}

# Removes the links below the appdata folder $1 that point into the payload folder $2.
unlink_payload() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink -- "$link") || continue
    if [[ $target == "$2"/* ]]; then rm -f -- "$link"; fi
  done < <(find "$1" -type l -print0 2>/dev/null)
}

do_mount() {
  [[ -L $mount_folder ]] && return 0
  [[ -e $mount_folder ]] && fail "$mount_folder is in the way"
  mkdir -p -- "$root" || fail "cannot create $root"
  [[ -d $package ]] || unpack_payload
  if ((union)); then
    local appdata
    appdata=$(appdata_folder) || { cleanup_payload; fail "no file system found for $package"; }
    mkdir -p -- "$appdata" || { cleanup_payload; fail "cannot create $appdata"; }
    if ! link_payload "$payload" "$appdata"; then
      unlink_payload "$appdata" "$payload"
      cleanup_payload
      fail "cannot link $package into $appdata"
    fi
    ln -s -- "$appdata" "$mount_folder" || fail "cannot create $mount_folder"
  else
    ln -s -- "$payload" "$mount_folder" || fail "cannot create $mount_folder"
  fi
}

cleanup_payload() {
  [[ -d $package ]] || rm -rf -- "$payload_cache" "$manifest"
}

do_unmount() {
  [[ -L $mount_folder ]] || fail "$id is not mounted"
  local target appdata=
  target=$(readlink -- "$mount_folder")
  [[ $target == "$payload" ]] || appdata=$target
  [[ -n $appdata ]] && unlink_payload "$appdata" "$payload"
  if [[ ! -d $package ]] && ! keep_written "$appdata"; then
    [[ -n $appdata ]] && link_payload "$payload" "$appdata"
    fail "cannot unmount $package: what was written into it stays mounted"
  fi
  rm -f -- "$mount_folder" || fail "cannot remove $mount_folder"
  cleanup_payload
}

do_run() {
  ((${#command[@]} > 0)) || usage
  local mounted_here=0 folder program=${command[0]} status
  if ((!viewer)) && { [[ $program == /* ]] || climbs_out "$program"; }; then
    fail "refusing to run the package $package: its command '$program' lies outside its mount folder"
  fi
  if climbs_out "$startdir"; then
    fail "refusing to run the package $package: its start folder '$startdir' lies outside its" \
      "mount folder"
  fi
  if [[ ! -L $mount_folder ]]; then
    do_mount
    mounted_here=1
  fi
  folder=$mount_folder
  [[ -n $startdir ]] && folder=$mount_folder/$startdir
  [[ $program == /* ]] || program=$mount_folder/$program
  local outside=
  if ((!viewer)) && ! lies_inside "$program"; then
    outside="its command '${command[0]}'"
  elif [[ -n $startdir ]] && ! lies_inside "$folder"; then
    outside="its start folder '$startdir'"
  fi
  if [[ -n $outside ]]; then
    ((mounted_here)) && do_unmount
    fail "refusing to run the package $package: $outside lies outside its mount folder"
  fi
  (cd -- "$folder" && exec "$program" "${command[@]:1}")
  status=$?
  ((mounted_here)) && do_unmount
  exit "$status"
}

case $action in
  mount) do_mount ;;
  unmount) do_unmount ;;
  run) do_run ;;
  *) usage ;;
esac
