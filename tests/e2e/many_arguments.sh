# 10,000 parameters on the command line (as many as fit in the 32,767
# characters Windows allows): the script still runs, no crash.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
printf 'PRINT 1\r\n' > many.vrn
args=(); for i in $(seq 10000); do args+=(x); done
wine "$VORN" many.vrn "${args[@]}"
expect_eq "$?" 0 "exit code with 10,000 parameters"
close_dialog_later "$WORK/dialog.txt"
wine "$VORN" nothere.vrn "${args[@]}"
rc=$?
wait_closer || fail "no message box"
expect_eq "$rc" 9 "exit code for a missing script with 10,000 parameters"
