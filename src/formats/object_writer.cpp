/*
 * Passes the object, its source and that source's reading, or nulls without one, to WriteByRows.
 */
#include "formats/object_writer.h"

#include "formats/record_writer.h"

namespace rk {

std::string WriteObjectRecord(const ObjectRecord& o, const std::string& lineEnd) {
  return WriteByRows(kObjectRecordRows, kObjectRecordAccess, &o, o.source.get(), o.source ? &o.source->read : nullptr, lineEnd);
}

}  // namespace rk
