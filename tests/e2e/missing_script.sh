# A command-line run of a script that does not exist says so in a message box
# and exits with code 9.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
for spec in "missing.vrn" "$(winpath "$WORK")\\missing.vrn"; do
  close_dialog_later "$WORK/dialog.txt"
  wine "$VORN" "$spec" a b
  rc=$?
  wait_closer || fail "no message box for $spec"
  expect_eq "$rc" 9 "exit code for $spec"
  expect_contains "$(cat "$WORK/dialog.txt")" "text: FILE not found :$(winpath "$WORK")\\missing.vrn" "message box text"
done
