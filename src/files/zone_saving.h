// Saving a zone that a builder changed: the one zone changed at a time
// (WorldZones::changed), its file found, written anew through the zone
// writer with the atomic rewrite and its backup, and the zones of that
// file made what a reading of the bytes written gives, from where the
// writer put each line. A file that someone else changed
// since the change began is never rewritten. Nothing here talks.
#pragma once

#include <string>
#include <vector>

#include "files/record_rewrite.h"
#include "files/world.h"
#include "files/world_zones.h"
#include "platform/status.h"

namespace rk {

// The zone file that holds `zone` on disk, and its backup's name: the
// world's one zone file (BACKUP.ZON beside it), or a world directory's
// zon/<n>.zon (<n>.zon.bak).
struct ZoneFilePlace {
  std::string path;
  std::string shown;   // as the builder knows it
  std::string backup;  // a plain file name, beside the file
};
ZoneFilePlace ZoneFileOf(const World& world, const WorldZones& zones, const Zone& zone);

// Before the first change of zone `k` (a place in zones.file.zones): its
// file's identity is taken, and the file must still hold the zone as read
// (else the zones of the file are read again and the change refused). A
// zone other than the one changed already is refused: that one is saved
// or given up first. Nothing to do for the zone changed already.
Status BeginZoneChange(World& world, WorldZones& zones, int k);
// Whether two zones hold the same commands at the same lines, as read.
bool SameZoneAsRead(const Zone& a, const Zone& b);
// That check alone: whether zone k's file still holds it as read, which
// changes nothing when it does (and reads the zones of the file again when
// not). `id`, when given, receives the file's identity.
Status CheckZoneAsRead(World& world, WorldZones& zones, int k, FileIdentity* id = nullptr);

// Writes the changed zone into its file (nothing changed: nothing written,
// status ok and sizes 0); its file's zones are then what a reading of
// the bytes written gives, and nothing is changed any more. Refused, writing
// nothing, when the file was changed on disk meanwhile (reindexed set).
// The result's edit is what the rewrite changed, for UNDO.
RewriteResult SaveChangedZone(World& world, WorldZones& zones);

// Gives up the change: the changed zone's file is read again.
Status DropZoneChange(World& world, WorldZones& zones);

// UNDO's and REDO's rewrite of the zone file shown as `shown`: the plan
// (PlanEdits' for a zone file: refused when the file no longer holds what
// the edits expect, someone else having changed it), then the rewrite
// through the file's backup, after which the zones of the file are read
// again from it (a change of one of them not saved is gone with it).
EditPlan PlanZoneEdits(const World& world, const WorldZones& zones, const std::string& shown,
                       const std::vector<const RangeEdit*>& edits, bool undo);
RewriteResult RewriteZonePlanned(World& world, WorldZones& zones, const std::string& shown, const EditPlan& plan);

}  // namespace rk
