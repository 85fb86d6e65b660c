# The image functions against the test target's picture window: colours
# read exactly, copies side by side and overlapping, a transparent-cornered
# shape on three backgrounds, a rewritten template, positions relative to
# MOUSEORG or the screen, SAVEIMG's names, the clipboard as template, a
# user's round trip (save a button, move the window, find it, click it) and
# bad input.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

run_script() {  # run_script NAME LINE...
  local name=$1; shift
  write_script "$name.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "$name.log")\"" 'LOGPRINT(FALSE)' 'STOPFORM(FALSE)' "$@"
  wine "$VORN" "$name.vrn"
}

# A 24-bit top-down BMP: write_bmp FILE WIDTH HEIGHT RRGGBB... (row by row).
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
write_bmp() {
  local file=$1 w=$2 h=$3; shift 3
  local stride=$(((w * 3 + 3) / 4 * 4)) out="BM" x y c pad
  out+=$(le32 $((54 + stride * h)))$(le32 0)$(le32 54)$(le32 40)$(le32 "$w")$(le32 $(((1 << 32) - h)))
  out+='\x01\x00\x18\x00'$(le32 0)$(le32 $((stride * h)))$(le32 0)$(le32 0)$(le32 0)$(le32 0)
  pad=$(printf '\\x00%.0s' $(seq 1 $((stride - w * 3))))
  for ((y = 0; y < h; y++)); do
    for ((x = 0; x < w; x++)); do
      c=$((16#$1)); shift
      out+=$(printf '\\x%02x\\x%02x\\x%02x' $((c & 255)) $((c >> 8 & 255)) $((c >> 16 & 255)))
    done
    [ "$stride" -gt $((w * 3)) ] && out+=$pad
  done
  printf "$out" >"$file"
}
rgb() { printf '%02x%02x%02x' "$1" "$2" "$3"; }

# The window's patterns (tests/target/picture_window.cpp).
tile=(); for y in $(seq 0 7); do for x in $(seq 0 7); do tile+=("$(rgb $((30 * x + 10)) $((30 * y + 20)) 200)"); done; done
write_bmp tile.bmp 8 8 "${tile[@]}"
strip=(); for y in $(seq 0 7); do for x in $(seq 0 7); do strip+=("$(rgb $((x % 4 * 60 + 10)) $((y * 20 + 5)) 77)"); done; done
write_bmp strip.bmp 8 8 "${strip[@]}"
plus=()
for y in $(seq 0 14); do for x in $(seq 0 14); do
  sx=$((x - 3)) sy=$((y - 3))
  if [ $sx -ge 0 ] && [ $sx -le 8 ] && [ $sy -ge 0 ] && [ $sy -le 8 ] &&
     { { [ $sx -ge 3 ] && [ $sx -le 5 ]; } || { [ $sy -ge 3 ] && [ $sy -le 5 ]; }; }; then
    plus+=("$(rgb 200 0 100)")
  else
    plus+=("123456")
  fi
done; done
write_bmp plus.bmp 15 15 "${plus[@]}"
write_bmp dot.bmp 1 1 "$(rgb 1 2 3)"

start_target "open pictures"
hwnd=$((16#$(wait_line '^opened VornTargetPictures hwnd=' | sed 's/.*hwnd=0x\([0-9A-Fa-f]*\).*/\1/')))
sleep 0.5

# Patterns found relative to the client area, then on the whole screen.
run_script find "ID = HNDTOID($hwnd)" 'MOUSEORG(ID, MORG_CLIENT)' \
  'PRINT PEEKCOLOR(12, 12)' 'PRINT PEEKCOLOR(12, 12, COL_RGB)' 'PRINT PEEKCOLOR(12, 12, COL_G)' \
  'PRINT CHKIMG("tile.bmp", 0, , , , , -1)' \
  'PRINT ALL_IMG_X[0] + "," + ALL_IMG_Y[0] + " " + ALL_IMG_X[1] + "," + ALL_IMG_Y[1]' \
  'PRINT CHKIMG("strip.bmp", 0, , , , , -1)' 'PRINT G_IMG_X + "," + G_IMG_Y' \
  'PRINT CHKIMG("plus.bmp", 1, , , , , -1)' \
  'PRINT ALL_IMG_X[0] + "," + ALL_IMG_Y[0] + " " + ALL_IMG_X[1] + " " + ALL_IMG_X[2]' \
  'PRINT CHKIMG("plus.bmp", 0, , , , , -1)' \
  'PRINT CHKIMG("tile", 0, 41, 0, 399, 299, 1)' 'PRINT G_IMG_X + "," + G_IMG_Y' \
  'PRINT CHKIMG("tile.bmp", 0, , , , , 2)' 'PRINT CHKIMG("tile.bmp", 0, , , , , 3)' \
  'PRINT CHKIMG("plus.bmp", 4, , , , , -1)' 'PRINT CHKIMG("tile.bmp", -1, , , , , -1)' \
  'PRINT CHKIMG("tile.bmp", 0, , , , , -1, IMG_MSK_BGR4)' \
  'MOUSEORG(ID)' 'PRINT CHKIMG("tile.bmp")' \
  'PRINT (G_IMG_X + STATUS(ID, ST_X) - STATUS(ID, ST_CLX)) + "," + (G_IMG_Y + STATUS(ID, ST_Y) - STATUS(ID, ST_CLY))' \
  'MOUSEORG(0)' 'PRINT CHKIMG("tile.bmp")' \
  'PRINT (G_IMG_X - STATUS(ID, ST_CLX)) + "," + (G_IMG_Y - STATUS(ID, ST_CLY))' \
  'PRINT PEEKCOLOR(-100000, 5)'
expect_eq "$?" 0 "exit code of the search"
expect_eq "$(log_lines find.log)" "$(printf '%s\n' 197121 66051 2 2 '40,10 48,10' 1 '40,30' 3 '10,60 40 70' 0 \
  True '48,10' True False 3 2 2 True '40,10' True '40,10' -1)" "patterns found"

# A rewritten template is read again.
run_script rewrite "MOUSEORG(HNDTOID($hwnd), MORG_CLIENT)" 'PRINT CHKIMG("plus.bmp", 0, , , , , -1)' \
  'DOSCMD("copy /y dot.bmp plus.bmp")' 'PRINT CHKIMG("plus.bmp", 0, 0, 0, 60, 60, 1)' 'PRINT G_IMG_X + "," + G_IMG_Y'
expect_eq "$(log_lines rewrite.log)" "$(printf '%s\n' 0 True '10,10')" "a rewritten template"

# SAVEIMG's names; the saved BMP is found on the screen; the clipboard too.
run_script save "ID = HNDTOID($hwnd)" 'SAVEIMG("shot", ID, 40, 30, 12, 8, 1)' 'SAVEIMG("shot", ID, 40, 30, 12, 8, 1, 80)' \
  'SAVEIMG("named.bmp", ID, 0, 0, 30, 30, 1, -8)' 'SAVEIMG("deep.", ID, 0, 0, 30, 30, 1, -32)' \
  'SAVEIMG("d16", ID, 0, 0, 30, 30, 1, -16)' 'SAVEIMG("d4", ID, 0, 0, 30, 30, 1, -4)' 'SAVEIMG("d1", ID, 0, 0, 30, 30, 1, -1)' \
  'SAVEIMG("d24", ID, 0, 0, 30, 30, 1, -7)' \
  'PRINT CHKIMG("shot.bmp", 0, , , , , -1)' \
  'PRINT (G_IMG_X - STATUS(ID, ST_CLX)) + "," + (G_IMG_Y - STATUS(ID, ST_CLY))' \
  'SAVEIMG("", ID, 40, 10, 8, 8, 1)' 'MOUSEORG(ID, MORG_CLIENT)' 'PRINT CHKIMG("", 0, , , , , -1)' \
  'PRINT PEEKCOLOR(0, 0, COL_RGB, 1)' 'SAVEIMG("low", ID, 0, 0, 100, 100, 1, 5)' 'SAVEIMG("high", ID, 0, 0, 100, 100, 1, 100)'
expect_eq "$(log_lines save.log)" "$(printf '%s\n' 1 '40,30' 2 "$((16#0a14c8))")" "saved pictures found"
for f in shot.bmp shot.jpg named.bmp deep.bmp; do [ -s "$f" ] || fail "$f was not written: $(ls)"; done
expect_eq "$(head -c 2 shot.jpg | od -An -tx1 | tr -d ' ')" ffd8 "a JPEG file"
# Qualities 5 and 100 both write JPEG files (Wine 8's GDI+ and WIC encoders
# both ignore the quality: the two files are alike there).
for f in low.jpg high.jpg; do expect_eq "$(head -c 2 "$f" | od -An -tx1 | tr -d ' ')" ffd8 "$f"; done
expect_eq "$(od -An -tu2 -j28 -N2 named.bmp | tr -d ' ')" 8 "8 bits per pixel"
expect_eq "$(od -An -tu2 -j28 -N2 deep.bmp | tr -d ' ')" 32 "32 bits per pixel"
for d in 16 4 1 24; do expect_eq "$(od -An -tu2 -j28 -N2 d$d.bmp | tr -d ' ')" "$([ $d = 24 ] && echo 24 || echo $d)" "depth $d"; done

# As a user would: save the button, move the window, find and click it.
command "mark before the click" >/dev/null
run_script user "ID = HNDTOID($hwnd)" 'SAVEIMG("button", ID, 10, 100, 100, 30, 1)' \
  'ACW(ID, 350, 260)' 'SLEEP(0.5)' 'IFB CHKIMG("button.bmp") THEN' \
  '  BTN(LEFT, CLICK, G_IMG_X + 50, G_IMG_Y + 15)' '  PRINT "clicked"' 'ELSE' '  PRINT "not found"' 'ENDIF'
expect_eq "$(log_lines user.log)" clicked "the button found after the move"

# Relative to a child window (direct mode takes its handle): the button is
# at 0,0 of its own client area. (Clicked, it now shows its focus.)
run_script child 'DEF_DLL FindWindowExW(DWORD, DWORD, WSTRING, WSTRING): DWORD: user32' \
  "B = FindWindowExW($hwnd, 0, \"Button\", \"Press me\")" "SAVEIMG(\"focused\", HNDTOID($hwnd), 10, 100, 100, 30, 1)" \
  'MOUSEORG(B, MORG_DIRECT)' 'PRINT CHKIMG("focused.bmp")' 'PRINT G_IMG_X + "," + G_IMG_Y' 'MOUSEORG(0)'
expect_eq "$(log_lines child.log)" "$(printf '%s\n' True 0,0)" "positions relative to a child window"
wait_line '^wm_command Button#201 code=0 BN_CLICKED "Press me"' >/dev/null

# Bad input: each gives its message, caught by TRY, and the run goes on.
cp tile.bmp cut.bmp && truncate -s 60 cut.bmp
printf 'no picture here\r\n' >text.bmp
mkdir folder.bmp
{ head -c 18 tile.bmp; printf '\xa0\x86\x01\x00'; tail -c +23 tile.bmp; } >wide.bmp
big=(); for i in $(seq 1 3000); do big+=(ffffff); done
write_bmp big.bmp 1500 2 "${big[@]}"
tries=()
for call in 'CHKIMG("cut.bmp")' 'CHKIMG("text.bmp")' 'CHKIMG("folder")' 'CHKIMG("wide.bmp")' 'CHKIMG("none.bmp")' \
  'CHKIMG("tile.bmp", 0, , , , , 1, 16777215)' 'CHKIMG("tile.bmp", 0, , , , , 1, IMG_MSK_BGR6)' \
  'CHKIMG("big.bmp")' 'CHKIMG("tile.bmp", 0, , , , , 0)' 'CHKIMG("tile.bmp", 0, , , , , 1000000000)' \
  'CHKIMG("tile.bmp", 0, , , , , -1000000000)'; do
  tries+=('TRY' "  PRINT $call" 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY')
done
command 'open titled "Short lived" VornShortLived' >/dev/null
gone=$((16#$(wait_line '^opened VornShortLived hwnd=' | sed 's/.*hwnd=0x\([0-9A-Fa-f]*\).*/\1/')))
run_script bad "ACW(HNDTOID($hwnd))" "MOUSEORG(HNDTOID($hwnd), MORG_CLIENT)" "${tries[@]}" \
  "GONE = HNDTOID($gone)" 'MOUSEORG(GONE)' 'CTRLWIN(GONE, CLOSE)' 'SLEEP(0.5)' \
  'TRY' '  PRINT CHKIMG("tile.bmp")' 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY' 'PRINT "after"'
expect_eq "$?" 0 "exit code with bad input"
dir=$(winpath .)
expect_eq "$(log_lines bad.log | sed "s/([^)]*)\$//; s/ *\$//")" "$(printf '%s\n' \
  "It is the BMP file incorrect: $dir\\cut.BMP" "It is the BMP file incorrect: $dir\\text.BMP" \
  "It is the BMP file incorrect: $dir\\folder.BMP" "It is the BMP file incorrect: $dir\\wide.BMP" \
  "Not found: $dir\\none.BMP" 'CHKIMG: Value of the 8 argument is wrong' True False True False 2 \
  'CHKIMG: Image acquisition, or failure of resource reservation' after)" "bad input"
command quit >/dev/null
