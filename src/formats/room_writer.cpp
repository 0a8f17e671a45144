/*
 * Hands a room to the shared row writer, with its source and the values read as baseline.
 */
#include "formats/room_writer.h"

#include "formats/record_writer.h"
#include "formats/room_reader.h"

namespace rk {

std::string WriteRoomRecord(const Room& r, const std::string& lineEnd) {
  return WriteByRows(kRoomRecordRows, kRoomRecordAccess, &r, r.source.get(), r.source ? &r.source->read : nullptr, lineEnd);
}

}  // namespace rk
