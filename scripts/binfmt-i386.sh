#!/usr/bin/env bash
# Lets this 64-bit kernel run 32-bit x86 programs, the 32-bit Wine among them, through qemu's
# user-mode emulator, and takes that away again. While the format is registered every new Wine
# prefix, a 64-bit one too, takes minutes instead of seconds to make, so register it only around
# what runs 32-bit code.
# Usage: binfmt-i386.sh register|unregister [--holder PID] | status
# register and unregister are safe to repeat; each fails with a message saying what is missing.
# The format is the whole machine's, and two runs may need it at once (the tests of two build trees,
# run.sh --32 beside them): each register names a holder, the process that needs the format
# (--holder, the caller unless given), and unregister takes the format away only once no holder
# that still runs is left, its own holder aside.
set -euo pipefail

mount_point=/proc/sys/fs/binfmt_misc
name=qemu-i386
entry=$mount_point/$name
interpreter=/usr/bin/qemu-i386-static
# An ELF file of class 32, little-endian, machine 3 (i386), of type executable or shared object;
# the mask lets the OS/ABI bytes and the low bit of the type vary.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

holders=/run/scrzelk-binfmt-i386
holder=$PPID
[ "${2:-}" = --holder ] && holder=${3:?--holder needs a process id}

fail() { echo "binfmt-i386: $*" >&2; exit 1; }

# start_of PID: when the process started (clock ticks since boot), so that a process id taken
# again by another process does not pass for the holder.
start_of() { awk '{ sub(/.*\) /, ""); print $20 }' "/proc/$1/stat" 2>/dev/null || true; }

# living_holders: the holders' process ids that still run, each the process that registered it.
living_holders() {
  local file pid
  for file in "$holders"/*; do
    [ -f "$file" ] || continue
    pid=${file##*/}
    [ -n "$(start_of "$pid")" ] && [ "$(start_of "$pid")" = "$(cat "$file")" ] && echo "$pid"
  done
  return 0
}

# as_root COMMAND...: as root, directly or through a sudo that asks for no password.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -n "$@"
  fi
}

# Checked before anything is changed, so that a user who cannot change it hears why, once.
need_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  command -v sudo >/dev/null && sudo -n true 2>/dev/null && return 0
  fail "changing binfmt_misc needs root: run as root, or give this user sudo without a password"
}

state() {
  if [ ! -e "$mount_point/register" ]; then
    echo unmounted
  elif [ ! -e "$entry" ]; then
    echo unregistered
  elif head -n 1 "$entry" | grep -qx enabled; then
    echo registered
  else
    echo disabled
  fi
}

ensure_mounted() {
  [ -e "$mount_point/register" ] && return 0
  need_root
  if ! grep -qw binfmt_misc /proc/filesystems; then
    as_root modprobe binfmt_misc 2>/dev/null || true
    grep -qw binfmt_misc /proc/filesystems ||
      fail "this kernel has no binfmt_misc (CONFIG_BINFMT_MISC), so it cannot hand 32-bit programs to qemu"
  fi
  as_root mount -t binfmt_misc binfmt_misc "$mount_point" ||
    fail "could not mount binfmt_misc on $mount_point (a container may need to be privileged)"
  [ -e "$mount_point/register" ] || fail "binfmt_misc is mounted but $mount_point/register is missing"
}

# write_to FILE TEXT: as root, the way the kernel's interface files take it, one write.
write_to() { need_root; printf '%s\n' "$2" | as_root tee "$1" >/dev/null; }

register() {
  [ -x "$interpreter" ] || fail "$interpreter is missing: install it with scripts/install-deps.sh wine32"
  ensure_mounted
  if [ -e "$entry" ]; then
    # An entry of that name for another emulator is replaced, one of ours switched back on.
    if grep -qx "interpreter $interpreter" "$entry"; then
      [ "$(state)" = registered ] || write_to "$entry" 1
    else
      write_to "$entry" -1
    fi
  fi
  [ -e "$entry" ] || write_to "$mount_point/register" ":$name:M::$magic:$mask:$interpreter:F" ||
    fail "the kernel refused the i386 entry"
  [ "$(state)" = registered ] || fail "the i386 entry is not enabled after registering it"
  local start
  start=$(start_of "$holder")
  if [ -n "$start" ]; then
    as_root mkdir -p "$holders"
    printf '%s\n' "$start" | as_root tee "$holders/$holder" >/dev/null
  fi
  echo "binfmt-i386: registered ($interpreter) for process $holder"
}

unregister() {
  [ ! -d "$holders" ] || as_root rm -f "$holders/$holder"
  local others
  others=$(living_holders | paste -sd ' ')
  if [ -n "$others" ]; then
    echo "binfmt-i386: kept registered for the processes still using it: $others"
    return 0
  fi
  [ ! -d "$holders" ] || as_root rm -rf "$holders"
  if [ -e "$entry" ]; then
    write_to "$entry" -1 || fail "could not remove $entry"
  fi
  [ ! -e "$entry" ] || fail "$entry is still there"
  echo "binfmt-i386: unregistered"
}

case ${1:-} in
  register) register ;;
  unregister) unregister ;;
  status)
    others=$(living_holders | paste -sd ' ')
    echo "binfmt-i386: $(state)${others:+, for the processes $others}" ;;
  *) echo "usage: $0 register|unregister [--holder PID] | status" >&2; exit 2 ;;
esac
