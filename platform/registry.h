#pragma once
// The current user's registry, kept as a folder tree: a key is a folder, a value is one file
// named NAME.sz (string) or NAME.bin (binary) that holds exactly the value's bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// $PARLOMAT_REGISTRY, else ${XDG_CONFIG_HOME:-$HOME/.config}/parlomat/registry; without HOME the
// home folder comes from the password database.
std::filesystem::path rootFolder();

// The root exists or can be made, and a file can be created in it. Answers at once.
bool rootWritable();

struct Key {
    std::filesystem::path folder;
};

// The key's folder, without touching the disk: reads of a missing key give missing values.
Key keyAt(std::string_view keyPath);

// A key path as written under HKEY_CURRENT_USER, such as "\Software\voxhost". With create set, the
// folders are made (mode 0700) when missing; without it a missing key gives nullopt.
std::optional<Key> openKey(std::string_view keyPath, bool create);

// nullopt when the value is absent, of the other type, or cannot be read: not a regular file (a
// link, a FIFO, a device), or larger than any value of that name can be.
std::optional<std::string> readString(const Key& key, std::string_view name);
std::optional<std::vector<std::uint8_t>> readBinary(const Key& key, std::string_view name);

// Atomic: readers see the old value or the new one. Writing one type removes the other.
bool writeString(const Key& key, std::string_view name, std::string_view bytes);
bool writeBinary(const Key& key, std::string_view name, const void* data, std::size_t size);

}  // namespace registry
