# The README's demo: vorn.exe starts Notepad, finds its window, types into
# it, closes it and answers Notepad's question about the changes.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
LOG="$SETTINGS_DIR/VORN.LOG"
rm -f "$LOG"
wine "$VORN" "$ROOT/examples/demo.vrn"
expect_eq "$?" 0 "exit code"
lines=$(log_lines "$LOG" | sed -E 's/^[0-9]{2}\/[0-9]{2}\/[0-9]{2} [0-9]{2}:[0-9]{2}  //')
expect_contains "$lines" "Notepad's window ID: 1, title: Untitled - Notepad" "the window found"
# The question comes only when the typed keys changed Notepad's text.
expect_contains "$lines" "Notepad asks: File 'Untitled' has been modified." "the question found"
expect_contains "$lines" "Answered No" "the question answered"
expect_eq "$(echo "$lines" | tail -1)" "Notepad still open: False" "last line"
