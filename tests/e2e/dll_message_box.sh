# A script calls MessageBoxW through DEF_DLL: the box shows the script's
# texts, and the button the dialog closer presses comes back as the result.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
write_script box.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath box.log)\"" \
  'DEF_DLL MessageBoxW(HWND, WSTRING, WSTRING, UINT): INT: user32' \
  'PRINT MessageBoxW(0, "Hello from a script", "vorn dll box", 1)'
close_dialog_later "$WORK/dialog.txt" --title "vorn dll box" --button Cancel
wine "$VORN" box.vrn
rc=$?
wait_closer || fail "no message box: $(cat "$WORK/dialog.txt")"
expect_eq "$rc" 0 "exit code"
expect_contains "$(cat "$WORK/dialog.txt")" "text: Hello from a script" "message box text"
expect_eq "$(log_lines box.log)" "2" "MessageBoxW's result (IDCANCEL)"
