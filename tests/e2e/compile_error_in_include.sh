# A pairing error in an included file is reported before anything runs, with
# the include's name and line, in the script message box; the run exits
# with code 9.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
printf 'PRINT 1\r\nCALL sub\r\n' > main.vrn
printf 'PRINT 2\r\nIFB 1 THEN\r\n  PRINT 3\r\n' > sub.vrn
for lang in en ja; do
  close_dialog_later "$WORK/dialog.txt" --class TUmsgDlg_vorn
  if [ $lang = ja ]; then
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$VORN" main.vrn; rc=$?
    message="IFB に対しENDIF が無い"; where="2行目: IFB 1 THEN"
  else
    wine "$VORN" main.vrn; rc=$?
    message="It doesn't have ENDIF toward IFB"; where="at line 2: IFB 1 THEN"
  fi
  wait_closer || fail "no message box ($lang)"
  expect_eq "$rc" 9 "exit code ($lang)"
  report=$(cat "$WORK/dialog.txt")
  expect_contains "$report" "$message" "message ($lang)"
  expect_contains "$report" "$(winpath "$WORK" | tr a-z A-Z)\\SUB.VRN: $where" "location ($lang)"
done
