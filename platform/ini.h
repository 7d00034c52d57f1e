// Private-profile (INI) files with the semantics the program relies on:
// sections and keys compared without regard to case, the default for anything
// missing, unknown sections, keys, comments and blank lines kept as they are.
// Text is Windows-1252 bytes in and out; nothing is converted.
//
// A file is read whole at its first access and kept in memory; writes change
// the memory copy only, and PrfFlush writes the whole file back through a
// temporary file in the same folder that is renamed over the old one, so a
// failure never leaves a half-written file.
#pragma once

#include <cstddef>
#include <string>

// Value of section/key, or def when the file, section or key is missing.
// Blanks around the value are removed, and one pair of matching quotes around
// it; the result holds at most maxChars characters. Returns its length.
size_t PrfGetString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def, std::string& out, size_t maxChars = 254);

// Sets section/key to value, creating the section or the key (at the end of
// its section) when it is new; line breaks in value become blanks. The file
// is written by PrfFlush.
void PrfPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

// True when the section holds the key.
bool PrfHasKey(const std::string& file, const std::string& section, const std::string& key);

// Writes the memory copy of file to disk when it has changed since it was read
// or last flushed. On failure the file on disk is left as it was, err (when
// given) receives the reason, and the copy stays marked as changed.
bool PrfFlush(const std::string& file, std::string* err = nullptr);

// Forgets the memory copy (changes not flushed are lost); the next access reads
// the file again.
void PrfDiscard(const std::string& file);
