#!/usr/bin/env bash
# The .deb packed from the build tree (nothing is built again): its files
# unpacked into a temporary root, the desktop entry, icon and metadata
# naming each other, the man page naming every option of --help, the
# libraries' packages and the default face among its dependencies, and the
# unpacked program running. Where dpkg-deb or dpkg-shlibdeps is missing the
# tree is installed with `cmake --install` into a DESTDIR instead.
set -uo pipefail
cpack=$1 cmake=$2 build=$3 version=$4
id=io.github.monogatari.monogatari
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

root=$work/root
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  "$cpack" --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; exit 1; }
  deb=$(echo "$work"/pack/monogatari_"$version"_*.deb)
  [ -f "$deb" ] || { fail "no monogatari_${version}_*.deb in $(ls "$work/pack")"; exit 1; }
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
  [ "$(dpkg-deb -f "$deb" Package Version Section | tr '\n' ' ')" = "Package: monogatari Version: $version Section: games " ] ||
    fail "control fields: $(dpkg-deb -f "$deb" Package Version Section)"
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in fonts-ipafont-gothic libsdl2-2.0-0 libfluidsynth libavcodec libavformat libswscale libfreetype6 \
                 libfontconfig1 libpng16-16 libjpeg62-turbo libvorbisfile3 libasound2 libx11-6; do
    grep -qE "(^|, )$package[0-9a-z.-]*( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
  done
  grep -qE "(^|, )timgm6mb-soundfont(,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
else
  echo "dpkg-deb or dpkg-shlibdeps missing: installing into a DESTDIR instead"
  DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install"
fi

# The files, and nothing else installed.
expected="usr/bin/monogatari
usr/share/applications/$id.desktop
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/man/man6/monogatari.6.gz
usr/share/metainfo/$id.metainfo.xml"
[ "$(cd "$root" && find . -type f | sed 's|^\./||' | sort)" = "$expected" ] ||
  fail "files: $(cd "$root" && find . -type f | sort)"

[ "$("$root/usr/bin/monogatari" --version)" = "monogatari $version" ] || fail "--version: $("$root/usr/bin/monogatari" --version)"

desktop=$root/usr/share/applications/$id.desktop
grep -qx "Exec=monogatari %f" "$desktop" || fail "Exec: $(grep ^Exec "$desktop")"
grep -qx "Icon=$id" "$desktop" || fail "Icon: $(grep ^Icon "$desktop")"
grep -qx "MimeType=inode/directory;" "$desktop" || fail "the entry does not open folders"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
grep -qF "<id>$id</id>" "$metainfo" || fail "metainfo id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" || { cat "$work/appstream.log" >&2; fail "appstreamcli"; }
fi

# The icon: a 128x128 8-bit RGBA PNG.
[ "$(od -An -tx1 -N8 "$root/usr/share/icons/hicolor/128x128/apps/$id.png" | tr -d ' ')" = "89504e470d0a1a0a" ] ||
  fail "the icon is not a PNG"
[ "$(od -An -tu1 -j16 -N10 "$root/usr/share/icons/hicolor/128x128/apps/$id.png" | tr -s ' ')" = " 0 0 0 128 0 0 0 128 8 6" ] ||
  fail "the icon's header: $(od -An -tu1 -j16 -N10 "$root/usr/share/icons/hicolor/128x128/apps/$id.png")"

# The man page, section 6 of this version, names every option --help names.
man_page=$(gzip -dc "$root/usr/share/man/man6/monogatari.6.gz" | sed 's/\\-/-/g')
grep -qx ".TH MONOGATARI 6 \"\" \"monogatari $version\" \"Games\"" <<<"$man_page" || fail "the man page's title line"
options=$("$root/usr/bin/monogatari" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ "$(wc -l <<<"$options")" -ge 15 ] || fail "--help names only: $options"
for option in $options; do
  grep -qF -- "$option" <<<"$man_page" || fail "the man page does not name $option"
done
for variable in MONOGATARI_BYTE_KEY MONOGATARI_WORD_KEY MONOGATARI_SOUNDFONT MONOGATARI_DEBUG; do
  grep -qF -- "$variable" <<<"$man_page" || fail "the man page does not name $variable"
done

[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
