#!/bin/sh
# /usr/bin/parlomat of the package: starts Parlomat in the user's own program folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/parlomat. The programs find each other and their files in
# their current folder, and write pm.ini and the results there, so the folder holds links to the
# installed programs and to the shared files they only read, and copies of the shipped test
# files, which are the user's to change or delete. Each start adds what a package upgrade
# brought, drops the links to what it took away, and keeps every file of the user's.
set -eu

fail() {
    printf 'parlomat: %s\n' "$1" >&2
    exit 1
}

prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd -P)
programs=$prefix/lib/parlomat
shared=$prefix/share/parlomat
[ -x "$programs/parlomat" ] || fail "$programs/parlomat is missing: reinstall the package"

case "${1:-}" in
-h | --help)
    # shellcheck disable=SC2016 # the folder is shown as it is written
    printf 'Usage: parlomat [--help | --version]\n%s\n%s\n' \
        'Starts Parlomat, the vocabulary trainer for blind learners of English, in your own program' \
        'folder ${XDG_DATA_HOME:-~/.local/share}/parlomat, which the first start makes.'
    exit 0
    ;;
esac
# Every other argument is the program's to answer (--version) or to refuse.
[ $# -eq 0 ] || exec "$programs/parlomat" "$@"

[ -n "${XDG_DATA_HOME:-}" ] || [ -n "${HOME:-}" ] || fail "HOME is not set"
folder=${XDG_DATA_HOME:-$HOME/.local/share}/parlomat
# The shipped test files already copied once: one a line, sorted, as paths inside the folder. A
# file the user deleted is not copied again.
copied=$folder/.package-copies
# Written after each look over the installed files; anything changed since is an upgrade.
stamp=$folder/.package-stamp

# A link of ours is replaced when the installed file moved; the user's own file of that name stays.
link() {
    if [ -L "$2" ]; then
        case "$(readlink "$2")" in "$1") return 0 ;; "$prefix"/*) ;; *) return 0 ;; esac
    elif [ -e "$2" ]; then
        return 0
    fi
    ln -sfn "$1" "$2" || fail "cannot link $2"
}

is_test_file() {
    case "$1" in *.end | *.lew | *.ntd) return 0 ;; esac
    return 1
}

holds_test_files() {
    [ -n "$(find "$1" -type f \( -name '*.end' -o -name '*.lew' -o -name '*.ntd' \) -print -quit)" ]
}

# The shipped test files never copied before, copied in one go into the same folders as below the
# shared folder; a file of the user's in their place stays.
copy_new_test_files() {
    (cd "$shared" && find . -type f \( -name '*.end' -o -name '*.lew' -o -name '*.ntd' \) -printf '%P\n') |
        LC_ALL=C sort | LC_ALL=C comm -23 - "$copied" >"$copied.new" || fail "cannot write $copied.new"
    (cd "$shared" && xargs -r -d '\n' cp -n --parents -t "$folder") <"$copied.new" ||
        fail "cannot copy the practice files into $folder"
    LC_ALL=C sort -u "$copied" "$copied.new" -o "$copied" || fail "cannot write $copied"
    rm -f "$copied.new"
}

# Everything else is linked: a whole folder when it holds no test files, else what it holds.
link_shared() {
    for entry in "$shared/$1"*; do
        [ -e "$entry" ] || continue
        place=$folder/$1${entry##*/}
        if is_test_file "$entry"; then
            continue
        elif [ -d "$entry" ] && holds_test_files "$entry"; then
            mkdir -p "$place" || fail "cannot create $place"
            (link_shared "$1${entry##*/}/")
        else
            link "$entry" "$place"
        fi
    done
}

refresh_folder() {
    # The programs are always the installed ones, even over copies an earlier installation
    # (install.sh into the same folder) left there.
    for program in "$programs"/*; do
        if [ ! -f "$program" ] || [ ! -x "$program" ]; then continue; fi
        name=$(basename "$program")
        [ -L "$folder/$name" ] || [ ! -f "$folder/$name" ] || rm -f "$folder/$name"
        link "$program" "$folder/$name"
    done
    copy_new_test_files
    link_shared ""
    find "$folder" -xtype l -lname "$prefix/*" -delete
    : >"$stamp" || fail "cannot write $stamp"
}

mkdir -p "$folder" || fail "cannot create $folder"
touch "$copied" || fail "cannot write $copied"
# Unpacking changes the status time of every file it writes, whatever times it restores.
if [ ! -e "$stamp" ] || [ ! -x "$folder/parlomat" ] ||
    [ -n "$(find "$programs" "$shared" -cnewer "$stamp" -print -quit)" ]; then
    refresh_folder
fi
cd "$folder"
exec ./parlomat
