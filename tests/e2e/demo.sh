# The README's demo: vorn.exe starts Notepad, writes into it, reads the
# length back and closes it again.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
LOG="$SETTINGS_DIR/VORN.LOG"
rm -f "$LOG"
wine "$VORN" "$ROOT/examples/demo.vrn"
expect_eq "$?" 0 "exit code"
lines=$(log_lines "$LOG" | sed -E 's/^[0-9]{2}\/[0-9]{2}\/[0-9]{2} [0-9]{2}:[0-9]{2}  //')
expect_contains "$lines" "Characters in Notepad: 15" "text written into Notepad"
expect_eq "$(echo "$lines" | tail -1)" "done" "last line"
