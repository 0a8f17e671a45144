// Writing an object record in the object-file format: the object's rows
// (object_reader), written by the one writer of records (record_writer).
#pragma once

#include <string>

#include "formats/object_reader.h"

namespace rk {

// The object as one record: unchanged, the bytes it was read from; changed,
// only the changed fields' lines or words anew, in the record's spelling
// (its line ends, flags as letters where they were, the "~" of a long or
// action description behind its last line, unless the text read had it on
// a line of its own); extra descriptions, affects and triggers
// added behind the last of their kind (else behind those before them, else
// the numbers), those gone left out; without a source, anew, every line
// ended by `lineEnd`.
std::string WriteObjectRecord(const ObjectRecord& object, const std::string& lineEnd);

}  // namespace rk
