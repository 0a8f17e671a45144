// The full-screen editor of an object: every field of its layout, its type
// and flags by the names of its family, its four values named by the type,
// its affects, extra descriptions and triggers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/editor_run.h"
#include "editors/tba_lists.h"
#include "formats/object_reader.h"
#include "formats/object_tables.h"
#include "widgets/screen_kit.h"

namespace rk {

// What the editor knows of the world around the object: the tables of its
// family, and the names of the objects and triggers its numbers name ("":
// none such).
struct ObjectEditorWorld {
  const ObjectTables* tables = nullptr;
  std::function<std::string(int32_t vnum)> objectName;
  std::function<std::string(int32_t vnum)> triggerName;
};

// The first line of the editor: the object's number, its type and the offset.
std::string ObjectHeaderLine(const ObjectRecord& object, const ObjectTables& tables, int32_t offset);

// The flag lists of a set of flags: the named bits of the first word, and
// for tbaMUD's layout its words 2 to 4 typed as numbers; a set without
// names (a classic record's permanent affects) is its one word, typed.
std::vector<FlagEntry> ObjectFlagEntries(const std::vector<const char*>& names, ObjectLayout layout);

// A typed value of slot k for the object's type: a number, or for a spell,
// a liquid or an attack its name (any case; "none" for no spell). The
// reason it is refused, or nothing when `value` takes it.
std::optional<std::string> ReadTypedValue(const ObjectTables& t, const ObjectRecord& o, int k,
                                          const std::string& text, int32_t& value);
// A typed affect, "<location> <modifier>" (the location by name or number),
// and a typed number.
std::optional<std::string> ReadTypedAffect(const ObjectTables& t, const std::string& text, ObjectAffect& affect);
std::optional<std::string> ReadTypedNumber(const std::string& text, int32_t& value);

// The lines the TextWindow shows for the values: each value by its name,
// a key with its object's short description.
std::vector<std::string> ValueLines(const ObjectRecord& o, const ObjectEditorWorld& world);

// The editor's run, the object it edits (the caller's working copy), what
// it knows of the world, and the flag lists' entries (which the lists of
// the menu refer to).
struct ObjectEditorState {
  EditorRun& run;
  ObjectRecord& object;
  const ObjectEditorWorld& world;
  std::vector<FlagEntry> extraEntries;
  std::vector<FlagEntry> wearEntries;
  std::vector<FlagEntry> permEntries;
};
// The items of the main menu, and before QUIT, for a record of tbaMUD's
// layout (or one that has them), Perm Affects and Triggers.
Menu ObjectMenu(ObjectEditorState& state);

// Edits `object` until the builder leaves. Extra descriptions emptied in
// the editor are dropped when it ends; the others keep their order.
void ObjectEditor(EditorRun& run, ObjectRecord& object, const ObjectEditorWorld& world);

}  // namespace rk
