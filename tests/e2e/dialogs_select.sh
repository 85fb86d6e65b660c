# SLCTBOX through the UI driver: every kind in bit mode, SLCT_STR and
# SLCT_NUM, x and y before the message, the 31-item cap with 40 items, a
# 2 s timeout giving 0, Esc giving -1, and 10,000 items.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

SEL=(--class TUslctBox_vorn --visible)

items() { D list "${SEL[@]}" --has-text "$1" | grep -c "$2"; }

start_script kinds \
  'PRINT SLCTBOX(SLCT_BTN, 0, "buttons", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_CHK, 0, "checks", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_RDO, 0, "radios", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_CMB, 0, "combo", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_LST, 0, "list", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_LST + SLCT_STR, 0, "list texts", "a", "b", "c")' \
  'PRINT SLCTBOX(SLCT_RDO + SLCT_NUM, 0, "radio index", "a", "b", "c") + 10' \
  'PRINT SLCTBOX(SLCT_CHK + SLCT_NUM, 0, "check indexes", "a", "", "b", "c")' \
  'PRINT SLCTBOX(SLCT_CHK + SLCT_CMB, 0, 7, 9, "checks win", "a", "b")' \
  'PRINT SLCTBOX(SLCT_BTN, 0, "55", "66", "77")' \
  'PRINT SLCTBOX(SLCT_CHK, 0, "cancelled", "a", "b")'
D click "${SEL[@]}" --has-text buttons --child-text c
D check "${SEL[@]}" --has-text checks --child-text a
D check "${SEL[@]}" --has-text checks --child-text c
D click "${SEL[@]}" --has-text checks --child-text OK
expect_contains "$(D list "${SEL[@]}" --has-text radios | grep '"a"')" "checked=1" "the first radio button checked"
D check "${SEL[@]}" --has-text radios --child-text a 0
D check "${SEL[@]}" --has-text radios --child-text b
D click "${SEL[@]}" --has-text radios --child-text OK
expect_contains "$(D list "${SEL[@]}" --has-text combo | grep ComboBox)" "items=3 selected=0" "the drop-down's first entry"
D select "${SEL[@]}" --has-text combo --child-class ComboBox 2
D click "${SEL[@]}" --has-text combo --child-text OK
expect_contains "$(D list "${SEL[@]}" --has-text list | grep ListBox)" "items=3 selected=0" "the list's first line"
D select "${SEL[@]}" --has-text list --child-class ListBox 1
D click "${SEL[@]}" --has-text list --child-text OK
D select "${SEL[@]}" --has-text "list texts" --child-class ListBox 2
D click "${SEL[@]}" --has-text "list texts" --child-text OK
D check "${SEL[@]}" --has-text "radio index" --child-text a 0
D check "${SEL[@]}" --has-text "radio index" --child-text c
D click "${SEL[@]}" --has-text "radio index" --child-text OK
expect_eq "$(D list "${SEL[@]}" --has-text "check indexes" | grep -c 'Button.*checked')" 4 "empty items dropped"
D check "${SEL[@]}" --has-text "check indexes" --child-text b
D check "${SEL[@]}" --has-text "check indexes" --child-text c
D click "${SEL[@]}" --has-text "check indexes" --child-text OK
expect_eq "$(D rect "${SEL[@]}" --has-text "checks win" | head -1 | cut -d' ' -f1-2)" "7 9" "x and y before the message"
D check "${SEL[@]}" --has-text "checks win" --child-text b
D click "${SEL[@]}" --has-text "checks win" --child-text OK
# Numeric texts are no position: "55" is the message.
D click "${SEL[@]}" --has-text 55 --child-text 77
D find "${SEL[@]}" --has-text cancelled >/dev/null; sleep 0.3
D keys Esc
script_exit; expect_eq "$EXIT" 0 "exit code of the kinds"
expect_eq "$(log_lines kinds.log)" "$(printf '%s\n' 4 5 2 4 3 "$(printf 'a\tc')" 12 "$(printf '1\t2')" 2 2 -1)" \
  "results of every kind"

# 40 items keep 31 check boxes; the 31st is bit 30. With SLCT_STR all 40.
start_script cap 'DIM A[39]' 'FOR I = 0 TO 39' '  A[I] = "item " + I' 'NEXT' \
  'PRINT SLCTBOX(SLCT_CHK, 0, "capped", A)' 'PRINT SLCTBOX(SLCT_CHK + SLCT_STR, 0, "all", A)'
D find "${SEL[@]}" --has-text capped >/dev/null
expect_eq "$(D list "${SEL[@]}" --has-text capped | grep -c '"item ')" 31 "boxes kept"
D check "${SEL[@]}" --has-text capped --child-text "item 30"
D click "${SEL[@]}" --has-text capped --child-text OK
expect_eq "$(D list "${SEL[@]}" --has-text all | grep -c '"item ')" 40 "boxes with texts"
D check "${SEL[@]}" --has-text all --child-text "item 39"
D click "${SEL[@]}" --has-text all --child-text OK
script_exit; expect_eq "$EXIT" 0 "exit code of the cap"
expect_eq "$(log_lines cap.log)" "$(printf '%s\n' 1073741824 'item 39')" "results past the cap"

# A 2 s timeout closes the box with 0 (an empty text with SLCT_STR).
start=$(date +%s)
start_script timeout 'PRINT SLCTBOX(SLCT_RDO, 2, "wait", "a", "b")' 'PRINT "[" + SLCTBOX(SLCT_RDO + SLCT_STR, 1, "w2", "a") + "]"'
D find "${SEL[@]}" --has-text wait >/dev/null
expect_contains "$(D list "${SEL[@]}" --has-text wait | grep 'Static 91')" '"" ' "the timeout bar"
script_exit; expect_eq "$EXIT" 0 "exit code of the timeout"
expect_eq "$(log_lines timeout.log)" "$(printf '%s\n' 0 '[]')" "timeout results"
elapsed=$(($(date +%s) - start))
[ "$elapsed" -ge 3 ] && [ "$elapsed" -lt 30 ] || fail "the timeouts took $elapsed s"

# 10,000 items: bit mode keeps 31, a list box with texts takes them all.
start_script many 'DIM A[9999]' 'FOR I = 0 TO 9999' '  A[I] = "n" + I' 'NEXT' \
  'PRINT SLCTBOX(SLCT_BTN, 0, "bits", A)' 'PRINT SLCTBOX(SLCT_LST + SLCT_STR, 0, "long list", A)'
expect_eq "$(D list "${SEL[@]}" --has-text bits --timeout 60000 | grep -c '"n[0-9]*"')" 31 "buttons of 10,000 items"
D click "${SEL[@]}" --has-text bits --child-text n30
expect_contains "$(D list "${SEL[@]}" --has-text "long list" --timeout 60000 | grep ListBox)" "items=10000" "list of 10,000"
D select "${SEL[@]}" --has-text "long list" --child-class ListBox 0 0
D select "${SEL[@]}" --has-text "long list" --child-class ListBox 9999
D click "${SEL[@]}" --has-text "long list" --child-text OK
script_exit; expect_eq "$EXIT" 0 "exit code of many items"
expect_eq "$(log_lines many.log)" "$(printf '%s\n' 1073741824 n9999)" "results of many items"
