#!/bin/sh
# Installs Parlomat for the current user: copies the program folder this script is in to the
# folder given (default ${XDG_DATA_HOME:-$HOME/.local/share}/parlomat), records that folder as
# the value "Path" of "\Software\Orvandel\Parlomat" in the registry folder, and creates the
# desktop entries: Parlomat on the desktop and in the program group applications/Parlomat/, and
# the uninstaller beside it there.
# Usage: ./install.sh [FOLDER]
set -eu

fail() {
    printf 'install.sh: %s\n' "$1" >&2
    exit 1
}

case "${1:-}" in
-h | --help)
    # shellcheck disable=SC2016 # the default is shown as it is written
    printf 'Usage: %s [FOLDER]\nInstalls Parlomat into FOLDER (default %s).\n' "$0" \
        '${XDG_DATA_HOME:-$HOME/.local/share}/parlomat'
    exit 0
    ;;
esac
[ $# -le 1 ] || fail "give one folder at most"
[ -n "${HOME:-}" ] || fail "HOME is not set"

newline='
'
source_folder=$(cd "$(dirname "$0")" && pwd -P)
target=${1:-${XDG_DATA_HOME:-$HOME/.local/share}/parlomat}
case "$target" in
*"$newline"*) fail "a folder name with a line break cannot be used" ;;
"") fail "the folder name is empty" ;;
esac
for program in parlomat voxhost uninstaller; do
    [ -x "$source_folder/$program" ] || fail "$source_folder/$program is missing: build the program folder first"
done

mkdir -p "$target" || fail "cannot create $target"
target=$(cd "$target" && pwd -P)
[ "$target" != "$source_folder" ] || fail "$target is the program folder itself"

# Each file is copied beside its place, then renamed over it: a running program keeps its file.
copy_program_folder() {
    for file in "$source_folder"/*; do
        [ -f "$file" ] || continue
        name=$(basename "$file")
        case "$name" in install.sh | pm.ini) continue ;; esac
        cp -p "$file" "$target/.$name.new" || fail "cannot copy $name to $target"
        mv -f "$target/.$name.new" "$target/$name" || fail "cannot copy $name to $target"
    done
}

# The registry root as the programs find it; key folders are private to the user.
registry_root() {
    if [ -n "${PARLOMAT_REGISTRY:-}" ]; then
        printf '%s' "$PARLOMAT_REGISTRY"
    else
        printf '%s' "${XDG_CONFIG_HOME:-$HOME/.config}/parlomat/registry"
    fi
}

# A string value holds the text and one terminating NUL, written atomically.
write_install_path() {
    key="$(registry_root)/Software/Orvandel/Parlomat"
    (umask 077 && mkdir -p "$key") || fail "cannot create the registry key folder $key"
    temp=$(mktemp "$key/Path.sz.XXXXXX") || fail "cannot write into $key"
    if ! printf '%s\000' "$target" >"$temp" || ! mv -f "$temp" "$key/Path.sz"; then
        rm -f "$temp"
        fail "cannot write the value Path into $key"
    fi
    rm -f "$key/Path.bin"
}

# The desktop folder as the desktop's own tools find it (user-dirs.dirs, else ~/Desktop).
desktop_folder() {
    (
        XDG_DESKTOP_DIR=${XDG_DESKTOP_DIR:-}
        dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs"
        # shellcheck disable=SC1090
        [ -f "$dirs" ] && . "$dirs"
        printf '%s' "${XDG_DESKTOP_DIR:-$HOME/Desktop}"
    )
}

# Desktop entry escapes: a string value doubles its backslashes; a quoted argument of Exec
# escapes ", `, $ and \ with a backslash (then doubled again) and doubles %.
entry_string() {
    printf '%s' "$1" | sed 's/\\/\\\\/g'
}
exec_argument() {
    quoted=$(printf '%s' "$1" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
    printf '"%s"' "$quoted"
}

# write_entry FILE NAME COMMENT PROGRAM
write_entry() {
    if ! {
        printf '[Desktop Entry]\nType=Application\nVersion=1.0\n'
        printf 'Name=%s\nComment=%s\n' "$2" "$3"
        printf 'Exec=%s\n' "$(exec_argument "$target/$4")"
        printf 'Path=%s\n' "$(entry_string "$target")"
        printf 'Terminal=false\nCategories=Education;Languages;\n'
    } >"$1.new" || ! mv -f "$1.new" "$1"; then
        rm -f "$1.new"
        fail "cannot write $1"
    fi
}

create_entries() {
    group="${XDG_DATA_HOME:-$HOME/.local/share}/applications/Parlomat"
    mkdir -p "$group" || fail "cannot create $group"
    write_entry "$group/Parlomat.desktop" "Parlomat" "Vocabulary trainer for blind learners of English" parlomat
    write_entry "$group/uninstaller.desktop" "Uninstall Parlomat" "Remove Parlomat from this account" uninstaller
    desktop=$(desktop_folder)
    mkdir -p "$desktop" || fail "cannot create the desktop folder $desktop"
    write_entry "$desktop/Parlomat.desktop" "Parlomat" "Vocabulary trainer for blind learners of English" parlomat
    # Desktops start only the entries on the desktop that may be executed.
    chmod 755 "$desktop/Parlomat.desktop"
}

copy_program_folder
write_install_path
create_entries
printf 'Parlomat is installed in %s\n' "$target"
