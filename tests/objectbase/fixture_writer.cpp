/*
 * Turns plain structs that describe an object base into the bytes of a file in a chosen format
 * version. WriteFile fixes the order of the sections and passes one Bytes buffer through the other
 * writers, which append to it. The format has no field tags, so a reader finds a value only by its
 * position, and each version check must match the reader's exactly. Fields that the chosen version
 * lacks are left out silently, even when the struct holds a value. Counts and indexes are not
 * validated, and AddNestedClass changes the description before it is written.
 */
#include "tests/objectbase/fixture_writer.h"

namespace fixture {

namespace {

// These three tests take the file kind, the first word of the file, not the kind of a slot. The
// groups overlap: 4714 gets both the Poet fields and a relationship part.
bool IsPoetKind(int kind) { return kind == 4712 || kind == 4714; }
bool IsObjectStoreKind(int kind) { return kind == 4715 || kind == 4716; }
bool HasRelationshipPart(int kind) { return kind == 4713 || kind == 4714 || kind == 4716; }

}  // namespace

// Low byte first. Higher bits are dropped, so a list of 70000 entries would get the count 4464
// while all its entries still follow.
Bytes& Bytes::U16(uint32_t value) {
    data_ += static_cast<char>(value & 0xFF);
    data_ += static_cast<char>((value >> 8) & 0xFF);
    return *this;
}

// Low byte first as well: 0x01020304 becomes 04 03 02 01.
Bytes& Bytes::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) data_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
}

// The length counts the closing zero byte. "AB" is written as length 3, the two letters and a
// zero, seven bytes in all; an empty string takes five bytes with length 1.
Bytes& Bytes::Str(const std::string& text) {
    U32(static_cast<uint32_t>(text.size() + 1));
    data_ += text;
    data_ += '\0';
    return *this;
}

// Appends bytes that are already encoded, without a length in front or a zero behind.
Bytes& Bytes::Raw(const std::string& bytes) {
    data_ += bytes;
    return *this;
}

void WriteStamp(Bytes& out, const Stamp& stamp) {
    out.Str(stamp.creator).U32(stamp.created).Str(stamp.group).Str(stamp.changer).U32(stamp.changed);
}

// There are two unrelated layouts. WriteFile writes modules only from version 25 on, so the older
// layout serves versions 25 to 35, and it alone ends with a stamp.
void WriteModule(Bytes& out, const Module& m, int version) {
    if (version >= 36) {
        out.Str(m.name).Str(m.comment).Str(m.fileName).Flag(m.library).Flag(m.header).Str(m.includeBlocker);
        out.U32(m.timeStamp).Flag(m.isDefault);
        return;
    }
    out.Str(m.name).Str(m.headerComment).Str(m.sourceComment).Str(m.headerFile).Str(m.sourceFile);
    // The two fixed texts hold the place of strings that the Module struct has no field for;
    // without them the following fields would shift.
    out.Str("ignored 1").Str("ignored 2").Flag(m.library);
    WriteStamp(out, m.stamp);
}

// The index comes from WriteFile and starts at 1. The fields after the stamp were added at the end
// version by version, so their order here is the order in the file.
void WriteClassEntry(Bytes& out, const Class& c, uint32_t index, int version) {
    out.U32(index).Str(c.name);
    // Versions 37 to 40 mark a class as nested but do not name the enclosing class; there only a
    // slot of kind 25 ties the two together.
    if (version >= 37) out.U16(c.nested ? 1 : 0);
    if (version >= 41 && c.nested) out.Str(c.enclosing);
    out.Str(c.comment);
    // Versions below 10 store nothing about files at this point.
    if (version >= 10 && version <= 24) {
        out.Str(c.headerFile).Str(c.sourceFile);
    } else if (version >= 25 && version <= 35) {
        out.Str(c.headerBase).Str("dropped 1").Str("dropped 2").U16(c.persistence).Str("dropped 3").Flag(c.library);
    } else if (version >= 36) {
        out.Str(c.headerModule).Str(c.sourceModule).U16(c.persistence).Flag(c.library);
    }
    WriteStamp(out, c.stamp);
    if (version >= 19) out.Flag(c.isTemplate).Str(c.templateParameters).Str(c.classType);
    if (version >= 23) out.Str(c.implementationComment);
    if (version >= 24) out.Flag(c.showSlots).Flag(c.hideSubclasses);
    if (version >= 39) out.U16(c.abstract).Str(c.modifier);
    if (version >= 46) out.Str(c.sqlConstraints);
}

void WriteLink(Bytes& out, const Link& l, int version) {
    out.U32(l.owner).U32(l.other);
    if (version >= 39) {
        out.Flag(l.isVirtual).U16(l.access);
    } else if (version >= 12) {
        // Before version 39 the access is a single flag, so only the value 1 survives: 0 and 2
        // both produce the same byte.
        out.Flag(l.isVirtual).Flag(l.access == 1);
    }
    if (version >= 19) out.Str(l.templateArguments);
    // The direction exists from the version on in which WriteFile counts two entries as one link.
    if (version >= 27) out.U16(l.direction);
    if (version >= 46) out.U16(l.sqlMode);
}

// Used for the datatype section and also for the datatype embedded in each slot, so a change here
// affects both places.
void WriteDatatype(Bytes& out, const Datatype& d, int version) {
    out.Str(d.name);
    if (version >= 11) out.Flag(d.library);
    out.U16(d.kind).Str(d.definition).Str(d.comment).U16(static_cast<uint32_t>(d.elements.size()));
    for (const auto& e : d.elements) out.Str(e);
    if (version >= 3) WriteStamp(out, d.stamp);
    if (version >= 36) out.Str(d.module);
}

// The parameter kind is the file kind and selects the database-specific fields; s.kind is the kind
// of the slot and selects the fields that depend on it.
void WriteSlotEntry(Bytes& out, const Slot& s, int version, int kind) {
    out.U32(s.classIndex);
    out.Str(s.name).Flag(s.isStatic).U16(s.access).U16(s.kind).Str(s.comment).Flag(s.isVirtual).Str(s.returnType);
    // The two forms are separate fields of the slot and are not converted into each other. A
    // fixture has to fill parameters from version 40 on and parameterText below it.
    if (version >= 40) {
        out.U16(static_cast<uint32_t>(s.parameters.size()));
        for (const auto& p : s.parameters) out.Str(p.declaration).Str(p.defaultValue).Str(p.type);
    } else {
        out.Str(s.parameterText);
    }
    out.Str(s.body);
    if (version >= 12) out.Flag(s.isInline).Flag(s.isConst);
    out.U16(s.minCardinality);
    // The upper limit is text from version 13 on and a 16-bit number before that, again taken from
    // two separate fields.
    if (version >= 13) {
        out.Str(s.maxCardinality);
    } else {
        out.U16(s.maxCount);
    }
    out.Str(s.initialValue).Str(s.valueClass).Str(s.userType).Str(s.enumValue);
    if (version >= 2) WriteStamp(out, s.stamp);
    if (IsPoetKind(kind) && version >= 17) out.Flag(s.transient).Flag(s.onDemand).Flag(s.depend);
    // Poet kinds get the embedded datatype one version later than the others. At version 17 a Poet
    // slot has the three flags above but no datatype, while the other kinds have the datatype and
    // no flags.
    if (IsPoetKind(kind) ? version >= 18 : version >= 17) WriteDatatype(out, s.localDatatype, version);
    if (version >= 19) out.Flag(s.templateMethod).Str(s.templateParameters);
    // Depends on the slot kind alone, in each version.
    if (s.kind == 18) out.Str(s.slotTypeName);
    if (version >= 23) out.Str(s.implementationComment);
    if (version >= 32) out.Str(s.ddvtIndex);
    if (version >= 33) out.Flag(s.afxMsg);
    if (IsObjectStoreKind(kind) && version >= 34) out.Flag(s.indexable);
    if (version >= 34) out.Flag(s.cppReference);
    if (version >= 36) out.Str(s.definitionModule);
    // Extra data by slot kind. Below version 37 a slot of these kinds is written without it, so
    // the nested class index, for example, is missing there.
    if (version >= 37) {
        switch (s.kind) {
        case 25:
            out.U32(s.nestedClassIndex);
            break;
        case 23:
            out.Str(s.includeModule).Flag(s.libraryInclude);
            break;
        case 22:
            out.Str(s.preprocessor);
            break;
        case 24:
            out.Str(s.userEntry);
            if (version >= 42) out.Flag(s.userEntryMarked);
            break;
        default:
            break;
        }
    }
    if (version >= 38) out.Flag(s.hasThrowList).Str(s.throwList);
    if (version >= 46) {
        out.Flag(s.sqlPrimaryKey).Flag(s.sqlNotNull).Str(s.sqlConstraints).Str(s.sqlDefault).Str(s.sqlType);
        out.Str(s.sqlForeignKeys).Flag(s.sqlSeparateTable);
    }
}

// Below version 2 an instance is only a class index and a name.
void WriteInstanceEntry(Bytes& out, const Instance& i, int version) {
    out.U32(i.classIndex).Str(i.name);
    if (version < 2) return;
    out.Str(i.comment);
    WriteStamp(out, i.stamp);
    if (version >= 8) out.Str(i.constructorParameters);
    if (version >= 19) out.Str(i.templateParameters);
    if (version >= 36) out.Str(i.declarationModule).Str(i.definitionModule);
}

// The stamp needs no version check, because views are written only from version 15 on, where
// stamps already exist.
void WriteView(Bytes& out, const View& v, int version) {
    out.Str(v.name).Str(v.comment).Flag(v.addsNewClasses).U16(static_cast<uint32_t>(v.classes.size()));
    for (const auto& c : v.classes) out.Str(c);
    WriteStamp(out, v.stamp);
    if (version >= 48) out.Flag(v.gridEnabled).U16(v.gridWidth).U16(v.gridHeight);
}

void WriteContainerClass(Bytes& out, const ContainerClass& c) {
    out.Str(c.cardinality).Str(c.className).Flag(c.isTemplate).Str(c.includeModule).Flag(c.includeFlag);
}

void WriteElementList(Bytes& out, const ElementList& list, int version) {
    out.Str(list.moduleName);
    // Older lists hold class names only and end without a stamp, hence the early return.
    if (version < 36) {
        out.U16(static_cast<uint32_t>(list.classNames.size()));
        for (const auto& name : list.classNames) out.Str(name);
        return;
    }
    out.U16(static_cast<uint32_t>(list.elements.size()));
    for (const auto& e : list.elements) {
        // The kind comes first because it decides what follows. Kinds 1 and 8 carry their flag in
        // each version of this layout, kind 0 only from 42 on, and an unlisted kind is written as
        // the bare number.
        out.U16(e.kind);
        switch (e.kind) {
        case 0:
            out.Str(e.text);
            if (version >= 42) out.Flag(e.flag);
            break;
        case 1:
            out.Str(e.text).Flag(e.flag);
            break;
        case 2:
        case 4:
        case 5:
        case 7:
        case 9:
            out.Str(e.text);
            break;
        case 3:
            out.Str(e.text).U16(e.position);
            break;
        case 6:
            out.U16(e.command);
            break;
        case 8:
            out.Str(e.text).Flag(e.flag);
            break;
        default:
            break;
        }
    }
    WriteStamp(out, list.stamp);
}

// The order of the checks is the order in the file and does not follow the version numbers: the
// fields of version 31 stand before those of version 7. Sorting the checks by version would break
// the layout.
void WriteSettings(Bytes& out, const Settings& s, int version, int kind) {
    if (version >= 36) {
        out.Str(s.globalTypesModule);
    } else {
        // Versions 25 to 35 have six strings in this place, older ones four, "old 0" to "old 3".
        int ignored = version >= 25 ? 6 : 4;
        for (int i = 0; i < ignored; ++i) out.Str("old " + std::to_string(i));
    }
    if (version >= 4) out.Str(s.makefile).Str(s.reservedText);
    if (version >= 5) out.Flag(s.classInfoFlag).Str(s.classInfoObject);
    if (version >= 6 && version <= 35) out.Str("old setting");
    if (version >= 14) out.Str(s.makefileScheme);
    if (version >= 31) out.Str(s.borlandProjectFile).Str(s.borlandDefaultProject).Str(s.reservedString);
    if (version >= 7) {
        out.Str(s.compiler).Str(s.compilerOptions).Str(s.linker).Str(s.linkerOptions).Str(s.exe).Str(s.map);
        out.Str(s.libraries).Str(s.defFile);
    }
    if (version >= 8) out.Str(s.name).Str(s.description).Str(s.comment);
    if (version >= 15) {
        out.U16(static_cast<uint32_t>(s.views.size()));
        for (const auto& v : s.views) WriteView(out, v, version);
    }
    if (version >= 16) out.Str(s.headerPath).Str(s.sourcePath).Str(s.headerExtension).Str(s.sourceExtension);
    if (version >= 20) {
        out.U16(static_cast<uint32_t>(s.containerClasses.size()));
        for (const auto& c : s.containerClasses) WriteContainerClass(out, c);
    }
    if (version >= 21) out.Flag(s.borlandProject);
    if (version >= 32) out.Flag(s.owl);
    if (version >= 33) out.Flag(s.mfc);
    if (version >= 26) {
        // The flag tells whether a text follows. An empty text is written as the flag 0 alone, not
        // as an empty string.
        out.U16(s.reservedWord).Flag(s.includeForReferences).Flag(!s.obsoleteText.empty());
        if (!s.obsoleteText.empty()) out.Str(s.obsoleteText);
        out.U16(1);
    }
    if (version >= 27) {
        out.U16(static_cast<uint32_t>(s.elementLists.size()));
        for (const auto& list : s.elementLists) WriteElementList(out, list, version);
    }
    if (version >= 28) out.Flag(s.smartIncludes).Flag(s.oem);
    if (version >= 30) out.U32(s.classChangeTime);
    if (version >= 49) out.U32(s.schemaChangeTime);
    // Needs both the version and the file kind; the back pointer joins the block from version 34
    // on.
    if (version >= 32 && IsObjectStoreKind(kind)) {
        out.Flag(s.objectStoreFlag).Str(s.osSchemaFile).Str(s.osSchemaScheme).Str(s.osTypesHeader);
        out.Str(s.osTypesHeaderScheme).Str(s.osTypesSource).Str(s.osTypesSourceScheme);
        if (version >= 34) out.Str(s.osBackPointer);
    }
    if (version >= 35) out.U16(s.displayFilter).U16(s.displayMode).U16(s.sortMode);
    if (version >= 43) out.Flag(s.replaceCommentVariables);
    if (version >= 46) {
        out.U16(static_cast<uint32_t>(s.conversions.size()));
        for (const auto& [cpp, sql] : s.conversions) out.Str(cpp).Str(sql);
        out.Str(s.sqlScript).Flag(s.sql).Flag(s.sqlByColumns);
    }
    if (version >= 47) out.Flag(s.accessBasic);
    if (version >= 48) out.Flag(s.gridEnabled).U16(s.gridWidth).U16(s.gridHeight);
}

// This part carries its own version number, and the checks below use that one, not the version of
// the file.
void WriteRelationshipPart(Bytes& out, const RelationshipPart& part) {
    const int v = part.version;
    out.U16(static_cast<uint32_t>(v)).U16(static_cast<uint32_t>(part.classes.size()));
    for (const auto& c : part.classes) {
        // Coordinates are signed but stored as 16-bit patterns, so -5 becomes 0xFFFB and is
        // written as FB FF.
        out.Str(c.name).U16(static_cast<uint16_t>(c.x)).U16(static_cast<uint16_t>(c.y));
        if (v >= 2) {
            out.U16(static_cast<uint32_t>(c.positions.size()));
            for (const auto& p : c.positions) out.Str(p.view).U16(static_cast<uint16_t>(p.x)).U16(static_cast<uint16_t>(p.y));
        }
    }
    if (v >= 6) {
        out.U16(static_cast<uint32_t>(part.labels.size()));
        for (const auto& l : part.labels) {
            out.Str(l.view).Str(l.text);
            for (int16_t value : {l.left, l.top, l.right, l.bottom}) out.U16(static_cast<uint16_t>(value));
            out.Str(l.font);
            // No count is written before these values, so their number is fixed by the struct and
            // must be what the reader expects.
            for (int16_t value : l.values) out.U16(static_cast<uint16_t>(value));
        }
    }
    out.U16(static_cast<uint32_t>(part.relationships.size()));
    for (const auto& r : part.relationships) {
        // The two zero words are always present and take no value from the struct.
        out.U16(r.kind).Str(r.source).Str(r.slot).Str(r.name).Str(r.comment).U16(0).U16(0).Flag(r.inverse);
        out.Str(r.target).Str(r.inverseSlot).Str(r.inverseName);
        if (v >= 4) {
            out.U16(static_cast<uint32_t>(r.layouts.size()));
            for (const auto& l : r.layouts) {
                out.Str(l.view).U16(static_cast<uint32_t>(l.nodes.size()));
                for (const auto& n : l.nodes) out.U16(static_cast<uint16_t>(n.x)).U16(static_cast<uint16_t>(n.y));
                // At version 4 only the nodes are written; points given in the fixture are
                // dropped.
                if (v >= 5) {
                    out.U16(static_cast<uint32_t>(l.points.size()));
                    for (const auto& p : l.points) {
                        out.U16(p.node).U16(static_cast<uint16_t>(p.x)).U16(static_cast<uint16_t>(p.y));
                    }
                }
            }
        }
    }
    // Forward types have a kind between name and comment, backward types do not, so the two loops
    // cannot be merged.
    out.U16(static_cast<uint32_t>(part.forwardTypes.size()));
    for (const auto& t : part.forwardTypes) out.Str(t.name).U16(t.kind).Str(t.comment);
    out.U16(static_cast<uint32_t>(part.backwardTypes.size()));
    for (const auto& t : part.backwardTypes) out.Str(t.name).Str(t.comment);
}

std::string WriteFile(const File& f) {
    Bytes out;
    const int v = f.version;
    out.U16(static_cast<uint32_t>(f.kind)).U16(static_cast<uint32_t>(v));
    // Older files have no module section at all, not even a count of 0.
    if (v >= 25) {
        out.U16(static_cast<uint32_t>(f.modules.size()));
        for (const auto& m : f.modules) WriteModule(out, m, v);
    }
    out.U16(static_cast<uint32_t>(f.classes.size()));
    // Class indexes start at 1, so the first class is 1. Links, slots and instances have to use
    // the same numbering.
    for (size_t i = 0; i < f.classes.size(); ++i) WriteClassEntry(out, f.classes[i], static_cast<uint32_t>(i + 1), v);
    // A negative linkCount means that the count is worked out here. Any other value is written as
    // given, so a test can state a count that does not fit the entries that follow.
    int linkCount = f.linkCount;
    // From version 27 on two entries make up one link, so four entries give the count 2. All
    // entries are still written below, and an odd number is rounded down.
    if (linkCount < 0) linkCount = static_cast<int>(v >= 27 ? f.links.size() / 2 : f.links.size());
    out.U16(static_cast<uint32_t>(linkCount));
    for (const auto& l : f.links) WriteLink(out, l, v);
    out.U16(static_cast<uint32_t>(f.slots.size()));
    for (const auto& s : f.slots) WriteSlotEntry(out, s, v, f.kind);
    out.U16(static_cast<uint32_t>(f.instances.size()));
    for (const auto& i : f.instances) WriteInstanceEntry(out, i, v);
    out.U16(static_cast<uint32_t>(f.datatypes.size()));
    for (const auto& d : f.datatypes) WriteDatatype(out, d, v);
    WriteSettings(out, f.settings, v, f.kind);
    // Asking for the part is not enough: for a file kind without one it is left out.
    if (f.withRelationshipPart && HasRelationshipPart(f.kind)) WriteRelationshipPart(out, f.relationshipPart);
    return out.Data();
}

// Adds the two records that belong together: the class itself and a slot in the enclosing class
// that points to it. The enclosing index starts at 1 and is not checked against the name passed
// with it.
void AddNestedClass(File& file, uint32_t enclosingIndex, const std::string& enclosing, const std::string& name) {
    Class nested;
    nested.name = name;
    nested.nested = true;
    nested.enclosing = enclosing;
    file.classes.push_back(nested);
    Slot holder;
    holder.classIndex = enclosingIndex;
    holder.name = name;
    holder.kind = 25;   // nested class
    // Read after the class was appended, so the size is the index of the new class: with two
    // classes before, it is 3. Taken before the append it would point to the previous class.
    holder.nestedClassIndex = static_cast<uint32_t>(file.classes.size());
    file.slots.push_back(holder);
}

}  // namespace fixture
