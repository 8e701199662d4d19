#!/usr/bin/env bash
# The release package as a user meets it: built by scripts/package, unpacked
# into a fresh folder of the Wine prefix's drive C: whose names hold Cyrillic
# letters and spaces, its SHA-256 list and licence texts checked, and a whole
# job run from there through the test host, reporting what the build's own
# dist/ reports.
#   package_test.sh SOURCE_DIR BIN_DIR WORK_DIR
set -euo pipefail
here=$1 bin=$2 work=$3
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}"
fail() { echo "package test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
zip_file=$("$here/scripts/package" --no-build --out "$work")
[[ $(basename "$zip_file") =~ ^TivrelQASpellerH_sr_BA_cyr-[0-9]+(\.[0-9]+){1,3}-win32\.zip$ ]] ||
  fail "unexpected package name $(basename "$zip_file")"

"$here/scripts/wine-run" --init
folder_name="Тиврел пакет $$"
target="$WINEPREFIX/drive_c/$folder_name"
rm -rf "$target"
trap 'rm -rf "$target"' EXIT
mkdir -p "$target/Прикључци и речници"
unzip -q "$zip_file" -d "$target/Прикључци и речници"
package=$(find "$target/Прикључци и речници" -mindepth 1 -maxdepth 1 -type d)
[ "$(basename "$package")" = "$(basename "$zip_file" .zip)" ] || fail "the zip's folder is not named after it"

# Every file is listed with its sum, and every sum holds.
(cd "$package" && tr -d '\r' <SHA256SUMS.txt | sha256sum -c --quiet --strict) || fail "SHA256SUMS.txt does not match"
listed=$(tr -d '\r' <"$package/SHA256SUMS.txt" | sed 's/^[0-9a-f]*  //' | LC_ALL=C sort)
present=$(cd "$package" && find . -type f ! -name SHA256SUMS.txt -printf '%P\n' | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS.txt does not list exactly the files: $listed / $present"
for f in TivrelQASpellerH_sr_BA_cyr.dll libhunspell.dll sr_BA_cyr.aff sr_BA_cyr.dic sr_BA_cyr.wqsw \
         TivrelSpellerOLH.chm INSTALL.txt; do
  [ -s "$package/$f" ] || fail "$f is missing or empty"
done
for pattern in Hunspell "Serbian dictionary" iso-codes; do
  licence=$(find "$package/licences" -name "$pattern*.txt" -size +100c | head -1)
  [ -n "$licence" ] || fail "no licence text for $pattern"
done
grep -q "Copyright" "$package/licences/Hunspell.txt" || fail "the Hunspell licence text has no copyright line"

# A whole job from the unpacked folder, as from the build's dist/.
plugin="C:\\$folder_name\\Прикључци и речници\\$(basename "$package")\\TivrelQASpellerH_sr_BA_cyr.dll"
job="$here/examples/sample-job.tsv"
results() { grep -P '^\d+\t' || true; }
from_package=$("$here/scripts/wine-run" "$bin/tivrel-host.exe" --review all "$plugin" "$job" | tr -d '\r' | results)
from_dist=$("$here/scripts/wine-run" "$bin/tivrel-host.exe" --review all "$bin/../dist/TivrelQASpellerH_sr_BA_cyr.dll" \
  "$job" | tr -d '\r' | results)
[ -n "$from_package" ] || fail "the job run from the package reported nothing"
[ "$from_package" = "$from_dist" ] || fail "the package reports $from_package, dist/ reports $from_dist"
# Confirming the review as it stands ends the job too.
"$here/scripts/wine-run" "$bin/tivrel-host.exe" --review ok "$plugin" "$job" 2>&1 | tr -d '\r' |
  grep '^segments 22, results' >/dev/null || fail "the job with --review ok did not end"
echo "package test: $(basename "$zip_file") unpacked into C:\\$folder_name and checked"
