# The Windows package: make-dist gives a zip with exactly the stripped
# binaries (each with its version resource), their debug files, the read-me
# and the examples; unpacked into the fresh prefix's C: drive, its vorn.exe
# runs the demo.
source "$(dirname "$0")/../harness/e2e-lib.sh"
version=$(sed -nE 's/^project\(vorn VERSION ([0-9.]+).*/\1/p' "$ROOT/CMakeLists.txt")
zip=$("$ROOT/packaging/make-dist" --out "$WORK/dist") || fail "make-dist failed"
expect_eq "$zip" "$WORK/dist/vorn-$version.zip" "zip path"
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
want="vorn-$version/ vorn-$version/FenwaAddon.dll vorn-$version/README.txt vorn-$version/debug/ \
vorn-$version/debug/FenwaAddon.dll.debug vorn-$version/debug/vorn.exe.debug vorn-$version/examples/ \
vorn-$version/examples/demo.vrn vorn-$version/vorn.exe "
expect_eq "$listing" "$want" "zip listing"

place="$WINEPREFIX/drive_c/Program Files/vorn-$version"
rm -rf "$place"; mkdir -p "$WINEPREFIX/drive_c/Program Files"
unzip -q "$zip" -d "$WINEPREFIX/drive_c/Program Files" || fail "unzip failed"
for binary in vorn.exe FenwaAddon.dll; do
  size=$(stat -c %s "$place/$binary")
  [ "$size" -lt 8000000 ] || fail "$binary still carries debug information ($size bytes)"
  strings -el "$place/$binary" | grep -qx "$version" || fail "$binary has no version resource $version"
done
grep -q $'\r$' "$place/README.txt" || fail "README.txt has no Windows line ends"

LOG="$SETTINGS_DIR/VORN.LOG"
rm -f "$LOG"
cd "$place"
wine "C:\\Program Files\\vorn-$version\\vorn.exe" "C:\\Program Files\\vorn-$version\\examples\\demo.vrn"
expect_eq "$?" 0 "exit code of the unpacked vorn.exe"
lines=$(log_lines "$LOG" | sed -E 's/^[0-9]{2}\/[0-9]{2}\/[0-9]{2} [0-9]{2}:[0-9]{2}  //')
expect_contains "$lines" "Notepad asks: File 'Untitled' has been modified." "the demo typed into Notepad"
expect_eq "$(echo "$lines" | tail -1)" "Notepad still open: False" "last line"
