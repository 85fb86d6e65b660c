# Helpers for end-to-end cases (sourced by tests/e2e/*.sh). The environment
# (DISPLAY, WINEPREFIX, a warm wineserver) comes from with-wine.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WIN="$ROOT/build/win"
VORN="$WIN/vorn.exe"
SETTINGS_DIR="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/VORN"
SETTINGS_FILE="$SETTINGS_DIR/VORN.INI"
WORK=$(mktemp -d "$ROOT/build/test-logs/e2e-work.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

expect_eq() {  # expect_eq ACTUAL EXPECTED WHAT
  [ "$1" = "$2" ] || fail "$3: expected [$2], got [$1]"
}

expect_contains() {  # expect_contains HAYSTACK NEEDLE WHAT
  case "$1" in *"$2"*) ;; *) fail "$3: [$2] not found in [$1]" ;; esac
}

# Windows path of a Linux path, as the programs see it.
winpath() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }

# Starts the dialog closer in the background; its report lands in $1.
close_dialog_later() {  # close_dialog_later REPORT [closer args...]
  local report=$1; shift
  wine "$WIN/dialog_closer.exe" "$@" >"$report" 2>&1 &
  CLOSER_PID=$!
}

wait_closer() { wait "$CLOSER_PID"; }

# The log window's memo of the running vorn.exe (window_text arguments follow).
memo_text() { wine "$WIN/window_text.exe" --class TUScript --child Edit "$@"; }

# Closes the main window of the running interactive vorn.exe, as Exit in
# its tool menu does (its close box only puts it into the tray).
close_main_window() {
  local _
  for _ in $(seq 100); do
    wine "$WIN/main_window_probe.exe" post 0x0010 && return 0
    sleep 0.1
  done
  return 1
}

# Presses BtnStop of the running vorn.exe.
press_stop_button() { wine "$WIN/dialog_closer.exe" --class TFTeisi --button STOP >/dev/null; }

# Writes a script with CR LF line ends: write_script FILE LINE...
write_script() {
  local file=$1; shift
  printf '%s\r\n' "$@" >"$file"
}

# A log file's lines without CRs.
log_lines() { tr -d '\r' <"$1"; }

# Starts vorn.exe on a script NAME.vrn in the background, without its log
# and STOP windows, its PRINT lines to NAME.log; script_exit waits for it
# and leaves its exit code in EXIT.
start_script() {  # start_script NAME LINE...
  local name=$1; shift
  write_script "$name.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "$name.log")\"" 'LOGPRINT(FALSE)' \
    'STOPFORM(FALSE)' "$@"
  wine "$VORN" "$name.vrn" &
  VORN_PID=$!
}
script_exit() { wait "$VORN_PID"; EXIT=$?; }

# The UI driver (tests/tools/ui_driver.cpp).
D() { wine "$WIN/ui_driver.exe" "$@"; }

# Registers the COM test server (tests/comserver) in the prefix.
register_com_probe() {
  wine regsvr32 /s "$(winpath "$WIN/vorn_probe.dll")" >/dev/null 2>&1 || fail "regsvr32 vorn_probe.dll"
}
