#!/usr/bin/env bash
# The installed program as a desktop sees it. One step a run:
#   desktop-install.sh install   BUILD WORK  installs BUILD into WORK/root (prefix /usr), checks the files
#   desktop-install.sh validate  BUILD WORK  the desktop entry and AppStream file pass their validators
#   desktop-install.sh filetypes BUILD WORK  a desktop names our file types and our program for them
set -euo pipefail

step=$1
build=$2
work=$3
root=$work/root
share=$root/usr/share

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The width and height a PNG file's header gives, as "W H".
png_size() {
    od -An -t u1 -j 16 -N 8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

case $step in
install)
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
    for file in bin/panlark lib/panlark/libpanlark_webview.so share/panlark/panlark_html_help.htb share/panlark/skeleton/Data/support.csy \
        share/panlark/skeleton/Rbox/standard/standard.crb share/applications/panlark.desktop \
        share/mime/packages/panlark.xml share/metainfo/com.quillharbor.Panlark.metainfo.xml \
        share/icons/hicolor/scalable/apps/panlark.svg share/icons/hicolor/48x48/apps/panlark.png \
        share/icons/hicolor/128x128/apps/panlark.png share/icons/hicolor/256x256/apps/panlark.png; do
        [ -s "$root/usr/$file" ] || fail "not installed: $file"
    done
    [ -x "$root/usr/bin/panlark" ] || fail "the program is not executable"
    for side in 48 128 256; do
        size=$(png_size "$share/icons/hicolor/${side}x$side/apps/panlark.png")
        [ "$size" = "$side $side" ] || fail "the ${side}px icon is $size"
    done
    grep -qx 'Exec=/usr/bin/panlark %f' "$share/applications/panlark.desktop" ||
        fail "the desktop entry does not start the installed program with the file"
    # Installing into a DESTDIR leaves the desktop's databases to the package: nothing beyond our files.
    [ ! -e "$share/mime/mime.cache" ] || fail "the MIME database was built inside DESTDIR"
    ;;
validate)
    desktop-file-validate "$share/applications/panlark.desktop"
    appstreamcli validate --no-net "$share/metainfo/com.quillharbor.Panlark.metainfo.xml"
    ;;
filetypes)
    # A desktop user's own data folder with our types in it, as a per-user install would leave it.
    home=$work/filetypes
    rm -rf "$home"
    mkdir -p "$home/data/mime/packages" "$home/data/applications" "$home/config" "$home/files"
    cp "$share/mime/packages/panlark.xml" "$home/data/mime/packages/"
    cp "$share/applications/panlark.desktop" "$home/data/applications/"
    export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CURRENT_DESKTOP=GNOME
    update-mime-database "$XDG_DATA_HOME/mime"
    update-desktop-database "$XDG_DATA_HOME/applications"

    # Real contents: a recipe box is an SQLite database, the other two are XML.
    cp "$build/skeleton/Rbox/standard/standard.crb" "$home/files/Family Recipes.crb"
    printf '<?xml version="1.0"?>\n<RECIPES></RECIPES>\n' >"$home/files/SHARED.PKX"
    printf '<?xml version="1.0"?>\n<SHOPPINGLIST></SHOPPINGLIST>\n' >"$home/files/Saturday.pks"
    status=0
    for pair in "Family Recipes.crb:application/x-panlark-recipe-box" \
        "SHARED.PKX:application/x-panlark-exchange" "Saturday.pks:application/x-panlark-shopping-list"; do
        file=${pair%%:*}
        expected=${pair#*:}
        type=$(xdg-mime query filetype "$home/files/$file" 2>/dev/null || true)
        if [ "$type" != "$expected" ]; then
            echo "FAIL: $file is '$type', not $expected" >&2
            status=1
        fi
        program=$(xdg-mime query default "$expected" 2>/dev/null || true)
        if [ "$program" != "panlark.desktop" ]; then
            echo "FAIL: $expected opens with '$program', not panlark.desktop" >&2
            status=1
        fi
    done
    exit $status
    ;;
*)
    fail "unknown step $step"
    ;;
esac
