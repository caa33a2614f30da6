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
# The shipped test files already copied once: one a line, as paths inside the folder. A file
# the user deleted is not copied again.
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

copy_once() {
    if ! grep -Fqx -- "$1" "$copied"; then
        if [ ! -e "$folder/$1" ] && [ ! -L "$folder/$1" ]; then
            cp "$shared/$1" "$folder/$1.new" || fail "cannot copy $1 into $folder"
            mv -f "$folder/$1.new" "$folder/$1" || fail "cannot copy $1 into $folder"
        fi
        printf '%s\n' "$1" >>"$copied" || fail "cannot write $copied"
    fi
}

# The test files (".end", ".lew", ".ntd") are copied, the rest linked, in the same places below
# the folder as below the shared folder.
add_shared_files() {
    (cd "$shared" && find . -type f) | while IFS= read -r file; do
        file=${file#./}
        mkdir -p "$folder/$(dirname "$file")" || fail "cannot create a folder in $folder"
        case "$file" in
        *.end | *.lew | *.ntd) copy_once "$file" ;;
        *) link "$shared/$file" "$folder/$file" ;;
        esac
    done
}

refresh_folder() {
    for program in "$programs"/*; do
        [ -f "$program" ] && [ -x "$program" ] && link "$program" "$folder/$(basename "$program")"
    done
    add_shared_files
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
