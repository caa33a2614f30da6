#!/bin/sh
# Installs Parlomat for the current user: copies the program folder this script is in to the
# folder given (default ${XDG_DATA_HOME:-$HOME/.local/share}/parlomat) with the list of what it
# put there (installed-files.txt, which the uninstaller removes by), records that folder as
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

manifest_name=installed-files.txt
created=$(mktemp) || fail "cannot make a temporary file"
trap 'rm -f "$created"' EXIT

# Every file and folder of the program folder but the installer, pm.ini (a user's settings in the
# target are kept), the manifest and hidden files (a program's stale temporary files), one path
# a line relative to the folder; names with a line break cannot be listed and are left out.
program_folder_paths() {
    (cd "$source_folder" && find . -mindepth 1 \( -name '.*' -o -name "*$newline*" \) -prune -o \
        \( -path ./install.sh -o -path ./pm.ini -o -path "./$manifest_name" \) -prune -o -print) |
        sed 's|^\./||'
}

# A manifest line: a path that begins with '#' would read as a comment.
manifest_line() {
    case "$1" in
    '#'*) printf './%s\n' "$1" ;;
    *) printf '%s\n' "$1" ;;
    esac
}

# Each file is copied beside its place, then renamed over it: a running program keeps its file.
# A folder that was not there yet is recorded as created; one that was (a user's own) is not.
copy_program_folder() {
    program_folder_paths | while IFS= read -r path; do
        if [ -d "$source_folder/$path" ]; then
            if [ ! -d "$target/$path" ]; then
                mkdir "$target/$path" || fail "cannot create $target/$path"
                manifest_line "$path/" >>"$created"
            fi
        elif [ -f "$source_folder/$path" ]; then
            temp="$(dirname "$target/$path")/.$(basename "$path").new"
            cp -p "$source_folder/$path" "$temp" || fail "cannot copy $path to $target"
            mv -f "$temp" "$target/$path" || fail "cannot copy $path to $target"
            manifest_line "$path" >>"$created"
        fi
    done
}

# The manifest: what this installation created, after the lines of an earlier one that still
# name something in the folder, each line once.
write_manifest() {
    manifest="$target/$manifest_name"
    {
        printf '# Made by install.sh: what it put into this folder, one path a line relative to it;\n'
        printf '# a folder ends with "/". The uninstaller removes these files, then each folder if empty.\n'
        if [ -f "$manifest" ]; then
            grep -v '^#' "$manifest" | while IFS= read -r line; do
                path=${line%/}
                path=${path#./}
                if [ -n "$path" ] && { [ -e "$target/$path" ] || [ -L "$target/$path" ]; }; then
                    printf '%s\n' "$line"
                fi
            done
        fi
        cat "$created"
    } | awk '/^#/ || !seen[$0]++' >"$manifest.new" && mv -f "$manifest.new" "$manifest" ||
        { rm -f "$manifest.new"; fail "cannot write $manifest"; }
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
write_manifest
write_install_path
create_entries
printf 'Parlomat is installed in %s\n' "$target"
