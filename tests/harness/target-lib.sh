# What the end-to-end cases that drive the test target share: the program,
# its log, the tools that read windows and send it commands, and its start.
# Sourced after e2e-lib.sh.
TARGET="$WIN/vorn_target.exe"
LOG="$WORK/target.log"
text() { wine "$WIN/window_text.exe" "$@"; }
command() { wine "$WIN/target_command.exe" "$@"; }

# Waits until the log has a line matching the pattern (grep -E); prints it.
wait_line() {  # wait_line PATTERN [TENTHS]
  local tries=${2:-200}
  while [ "$tries" -gt 0 ]; do
    if [ -f "$LOG" ] && log_lines "$LOG" | grep -E -m1 -- "$1"; then return 0; fi
    sleep 0.1; tries=$((tries - 1))
  done
  fail "no log line like [$1]; the log: $(log_lines "$LOG" 2>/dev/null | tail -20)"
}

# Starts the target with its start commands and waits until they have run
# (`pid` is its Windows process id). Nothing of it outlives the case,
# whatever fails: the exit trap ends it, and the programs named in
# TARGET_ALSO_END (image names) besides.
start_target() {  # start_target COMMAND...
  wine "$TARGET" --log "$(winpath "$LOG")" "$@" & target=$!
  pid=$(wait_line '^start pid=' | sed 's/.*pid=//')
  # The programs are named now: the variable may have been set for this
  # call alone.
  trap 'wine taskkill /f /pid "$pid" >/dev/null 2>&1
        for image in '"${TARGET_ALSO_END:-}"'; do wine taskkill /f /im "$image" >/dev/null 2>&1; done
        rm -rf "$WORK"' EXIT
  wait_line '^ready$' >/dev/null
}
