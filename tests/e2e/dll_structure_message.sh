# A DLL call whose structure outgrows 2048 bytes: the script message box
# tells so with an OK button only, and the run goes on.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
write_script big.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath big.log)\"" \
  'DEF_DLL lstrlenA({STRING}): INT: kernel32' \
  'S = ""' 'FOR I = 1 TO 2100' '  S = S + "x"' 'NEXT' 'X = lstrlenA(S)' 'PRINT "after"'
close_dialog_later "$WORK/box.txt" --class TUmsgDlg_vorn
wine "$VORN" big.vrn; rc=$?
wait_closer || fail "no script message box: $(cat "$WORK/box.txt")"
expect_eq "$rc" 0 "exit code"
box=$(tr -d '\r' <"$WORK/box.txt")
expect_contains "$box" "size of structure is up to 2048byte" "message"
expect_contains "$box" "button: OK" "OK button"
[[ "$box" == *"abort"* ]] && fail "the message asks a question: $box"
expect_eq "$(log_lines big.log)" "after" "the run goes on"
