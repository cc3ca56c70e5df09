/*
 * Reads a .NET binary serialization stream, raw or as Base64 text, into an NrbfRecord, and accepts
 * it only if its classes match the schema. A ReadSession goes through the bytes once: the header,
 * then record after record up to the message end, with each class object and array put into an
 * NrbfObjectTable. References may point forward, so they are resolved after the last byte, by the
 * table's Build. The layout in the stream is compared with the schema piece by piece, and from
 * then on the schema decides how values are read.
 */
#include "formats/NrbfReader.h"

#include "formats/Base64.h"
#include "formats/NrbfObjectTable.h"
#include "formats/NrbfWire.h"

#include <fmt/format.h>
#include <unordered_map>
#include <unordered_set>

namespace formats
{

namespace
{

// Holds the state of one read. Ids and counts are never reset, so each stream needs a new session.
// The methods return false to stop the read, and the reason is kept in _in, which Run turns into
// the result.
class ReadSession
{
public:
    ReadSession(std::span<const std::uint8_t> bytes_, const NrbfSchema& schema_, const NrbfLimits& limits_)
        : _in(bytes_), _schema(schema_), _limits(limits_)
    {
    }

    Result<NrbfRecord> Run()
    {
        // Nothing has been read yet, so what remains is the whole stream.
        if (_in.Remaining() > _limits.maxStreamBytes)
        {
            return Result<NrbfRecord>::Fail(fmt::format("stream of {0} bytes is longer than the limit of {1}",
                                                        _in.Remaining(), _limits.maxStreamBytes));
        }
        if (!ReadHeader() || !ReadRecords())
        {
            // The fixed text covers a false return that left no error, such as a member kind that
            // the switch in ReadTypeInfo has no case for.
            return Result<NrbfRecord>::Fail(_in.Failed() ? _in.Error() : "stream is not a record");
        }
        return _objects.Build(_rootId, _limits.maxDepth);
    }

private:
    bool ReadHeader()
    {
        std::uint8_t type = 0;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!_in.Byte(type))
        {
            return false;
        }
        if (type != static_cast<std::uint8_t>(NrbfRecordType::SERIALIZED_STREAM_HEADER))
        {
            return _in.Fail(fmt::format("stream starts with record kind {0}, not a header", type));
        }
        if (!_in.Int32(_rootId) || !_in.Int32(headerId) || !_in.Int32(major) || !_in.Int32(minor))
        {
            return false;
        }
        // The object table takes reference 0 as "no reference" and ClaimId refuses ids below 1, so
        // such a top id could never name an object.
        if (_rootId <= 0)
        {
            return _in.Fail(fmt::format("top object id {0} is not positive", _rootId));
        }
        if (headerId != NRBF_HEADER_ID || major != NRBF_MAJOR_VERSION || minor != NRBF_MINOR_VERSION)
        {
            return _in.Fail(
                fmt::format("unsupported header (id {0}, version {1}.{2})", headerId, major, minor));
        }
        return true;
    }

    // The message end is the one way to succeed; a stream that just stops fails when the next kind
    // byte is read. Strings, nulls and references are refused at this level, as they belong to the
    // values of a class and are taken by ReadValue.
    bool ReadRecords()
    {
        for (;;)
        {
            std::uint8_t type = 0;
            if (!_in.Byte(type))
            {
                return false;
            }
            bool ok = false;
            switch (static_cast<NrbfRecordType>(type))
            {
            case NrbfRecordType::BINARY_LIBRARY:
                ok = ReadLibrary();
                break;
            case NrbfRecordType::CLASS_WITH_MEMBERS_AND_TYPES:
                ok = ReadClass();
                break;
            case NrbfRecordType::CLASS_WITH_ID:
                ok = ReadClassWithId();
                break;
            case NrbfRecordType::ARRAY_SINGLE_PRIMITIVE:
                ok = ReadArray();
                break;
            case NrbfRecordType::MESSAGE_END:
                // Bytes behind the end are an error, not ignored.
                if (_in.Remaining() != 0)
                {
                    return _in.Fail(fmt::format("{0} bytes after the message end", _in.Remaining()));
                }
                return true;
            default:
                return _in.Fail(fmt::format("record kind {0} is not accepted here", type));
            }
            if (!ok)
            {
                return false;
            }
        }
    }

    // Every object, string and library id is positive and used once.
    bool ClaimId(std::int32_t id_)
    {
        if (id_ <= 0)
        {
            return _in.Fail(fmt::format("object id {0} is not positive", id_));
        }
        // The count goes up before the test, so with a limit of 10000 the 10001st id fails.
        if (++_objectCount > _limits.maxObjects)
        {
            return _in.Fail(fmt::format("more than {0} objects", _limits.maxObjects));
        }
        // NrbfObjectTable::Add depends on this: its index would keep just the first of two objects
        // with the same id, and the second could never be reached.
        if (!_usedIds.insert(id_).second)
        {
            return _in.Fail(fmt::format("object id {0} is used twice", id_));
        }
        return true;
    }

    bool ReadLibrary()
    {
        std::int32_t id = 0;
        std::string name;
        if (!_in.Int32(id) || !ClaimId(id) || !_in.LengthPrefixedString(_limits.maxStringBytes, name))
        {
            return false;
        }
        // This tells only that some record class lives in the library; CheckLibrary later tests
        // whether it is the right one for a given class.
        if (!_schema.HasLibrary(name))
        {
            return _in.Fail(fmt::format("library \"{0}\" holds no record class", name));
        }
        _libraries.emplace(id, std::move(name));
        return true;
    }

    // True when libraryId_ names an earlier library record whose name is expected_.
    bool CheckLibrary(std::int32_t libraryId_, const std::string& expected_, const std::string& className_)
    {
        auto library = _libraries.find(libraryId_);
        if (library == _libraries.end())
        {
            return _in.Fail(
                fmt::format("class \"{0}\" names the unknown library id {1}", className_, libraryId_));
        }
        if (library->second != expected_)
        {
            return _in.Fail(fmt::format("class \"{0}\" belongs to library \"{1}\", not \"{2}\"", className_,
                                        expected_, library->second));
        }
        return true;
    }

    // Reads a class record that brings its full layout: class name, member names, type kinds, type
    // details, library id and then the values. Each part must equal the schema's entry, so once
    // the values begin that entry describes them exactly and the stream's own layout need not be
    // kept.
    bool ReadClass()
    {
        std::int32_t id = 0;
        std::string className;
        std::int32_t memberCount = 0;
        if (!_in.Int32(id) || !_in.LengthPrefixedString(_limits.maxStringBytes, className))
        {
            return false;
        }
        const NrbfClassSchema* entry = _schema.Find(className);
        if (entry == nullptr)
        {
            return _in.Fail(fmt::format("class \"{0}\" is not a record class", className));
        }
        if (!_in.Int32(memberCount))
        {
            return false;
        }
        // Once the counts agree, the loops can run over the schema's members, so the number in the
        // stream never sets the length of a loop or the size of an allocation.
        if (memberCount < 0 || static_cast<std::size_t>(memberCount) != entry->members.size())
        {
            return _in.Fail(fmt::format("class \"{0}\" declares {1} members, expected {2}", className,
                                        memberCount, entry->members.size()));
        }
        // The stream holds all names first, then all kinds, then all type details, hence three
        // loops over the same members instead of one.
        for (const NrbfMemberSchema& member : entry->members)
        {
            std::string name;
            if (!_in.LengthPrefixedString(_limits.maxStringBytes, name))
            {
                return false;
            }
            if (name != member.name)
            {
                return _in.Fail(fmt::format("class \"{0}\" has member \"{1}\" where \"{2}\" is expected",
                                            className, name, member.name));
            }
        }
        for (const NrbfMemberSchema& member : entry->members)
        {
            std::uint8_t binaryType = 0;
            if (!_in.Byte(binaryType))
            {
                return false;
            }
            if (binaryType != static_cast<std::uint8_t>(NrbfBinaryTypeOf(member.kind)))
            {
                return _in.Fail(fmt::format("member \"{0}\" of \"{1}\" has type kind {2}, expected {3}",
                                            member.name, className, binaryType,
                                            static_cast<int>(NrbfBinaryTypeOf(member.kind))));
            }
        }
        for (const NrbfMemberSchema& member : entry->members)
        {
            if (!ReadTypeInfo(member, className))
            {
                return false;
            }
        }
        std::int32_t libraryId = 0;
        if (!_in.Int32(libraryId) || !CheckLibrary(libraryId, entry->libraryName, className))
        {
            return false;
        }
        // The object's id is claimed in there, so a repeated id is refused before a layout can be
        // filed under it.
        if (!ReadValues(id, *entry))
        {
            return false;
        }
        // Later CLASS_WITH_ID records name this id to use the layout again.
        _classIds.emplace(id, entry);
        return true;
    }

    // Reads the details that go with a member's kind: none for a string, one type byte for a
    // primitive or a primitive array, a class name and library id for a class. Reading too much or
    // too little here would shift everything behind it.
    bool ReadTypeInfo(const NrbfMemberSchema& member_, const std::string& className_)
    {
        switch (member_.kind)
        {
        case NrbfMemberKind::STRING:
            return true;
        case NrbfMemberKind::PRIMITIVE:
        case NrbfMemberKind::PRIMITIVE_ARRAY:
        {
            std::uint8_t primitive = 0;
            if (!_in.Byte(primitive))
            {
                return false;
            }
            if (primitive != static_cast<std::uint8_t>(member_.primitive))
            {
                return _in.Fail(fmt::format("member \"{0}\" of \"{1}\" has primitive type {2}, expected {3}",
                                            member_.name, className_, primitive,
                                            static_cast<int>(member_.primitive)));
            }
            return true;
        }
        case NrbfMemberKind::CLASS:
        {
            std::string typeName;
            std::int32_t libraryId = 0;
            if (!_in.LengthPrefixedString(_limits.maxStringBytes, typeName) || !_in.Int32(libraryId))
            {
                return false;
            }
            const NrbfClassSchema* memberClass = _schema.Find(member_.className);
            // The pointer is null if the schema gives a member a class that it doesn't hold
            // itself. That is caught here, before the library name is read through it.
            if (typeName != member_.className || memberClass == nullptr)
            {
                return _in.Fail(fmt::format("member \"{0}\" of \"{1}\" has class \"{2}\", expected \"{3}\"",
                                            member_.name, className_, typeName, member_.className));
            }
            return CheckLibrary(libraryId, memberClass->libraryName, typeName);
        }
        }
        return false;
    }

    // Reads a further object of a class whose layout came earlier; metadataId is the id of the
    // object that brought it. Only ReadClass files layouts, so naming an object that itself
    // borrowed its layout fails.
    bool ReadClassWithId()
    {
        std::int32_t id = 0;
        std::int32_t metadataId = 0;
        if (!_in.Int32(id) || !_in.Int32(metadataId))
        {
            return false;
        }
        auto known = _classIds.find(metadataId);
        if (known == _classIds.end())
        {
            return _in.Fail(fmt::format("object {0} refers to class layout {1}, which is not in the stream",
                                        id, metadataId));
        }
        return ReadValues(id, *known->second);
    }

    // Both forms of class record end here. The values carry no names and no count, so entry_ alone
    // gives their order and types.
    bool ReadValues(std::int32_t id_, const NrbfClassSchema& entry_)
    {
        if (!ClaimId(id_))
        {
            return false;
        }
        NrbfParsedObject object;
        object.id = id_;
        object.entry = &entry_;
        object.slots.resize(entry_.members.size());
        for (std::size_t i = 0; i < entry_.members.size(); ++i)
        {
            if (!ReadValue(entry_.members[i], object.slots[i]))
            {
                return false;
            }
        }
        // Added only when every value has been read, so the table never holds half an object.
        _objects.Add(std::move(object));
        return true;
    }

    // A primitive stands bare in the stream, while any other member starts with a byte for its
    // record kind. Reading that byte for a primitive would swallow part of its value.
    bool ReadValue(const NrbfMemberSchema& member_, NrbfSlot& slot_)
    {
        if (member_.kind == NrbfMemberKind::PRIMITIVE)
        {
            return ReadScalar(member_.primitive, slot_.value);
        }
        std::uint8_t type = 0;
        if (!_in.Byte(type))
        {
            return false;
        }
        if (type == static_cast<std::uint8_t>(NrbfRecordType::OBJECT_NULL))
        {
            // The reference stays 0, so Build takes the null as the final value.
            slot_.value = NrbfNull{};
            return true;
        }
        // A string is stored in place. Its id is claimed like an object's but it is not put into
        // the table, so a reference to that id fails in Link.
        if (member_.kind == NrbfMemberKind::STRING &&
            type == static_cast<std::uint8_t>(NrbfRecordType::BINARY_OBJECT_STRING))
        {
            std::int32_t id = 0;
            std::string text;
            if (!_in.Int32(id) || !ClaimId(id) || !_in.LengthPrefixedString(_limits.maxStringBytes, text))
            {
                return false;
            }
            slot_.value = std::move(text);
            return true;
        }
        // Class and array members hold just a reference; the object itself is a record of its own
        // that may come later. Whether it exists and has the right type is left to Link.
        if (member_.kind != NrbfMemberKind::STRING &&
            type == static_cast<std::uint8_t>(NrbfRecordType::MEMBER_REFERENCE))
        {
            if (!_in.Int32(slot_.reference))
            {
                return false;
            }
            // A 0 must not get through: Build would take it as "no reference" and use a value that
            // was never read.
            if (slot_.reference <= 0)
            {
                return _in.Fail(fmt::format("reference to object id {0}", slot_.reference));
            }
            return true;
        }
        return _in.Fail(fmt::format("member \"{0}\" holds record kind {1}", member_.name, type));
    }

    // Each case also fixes the C++ type held in value_, which ReadItems counts on when it takes
    // the item out again.
    bool ReadScalar(NrbfPrimitive primitive_, NrbfValue& value_)
    {
        switch (primitive_)
        {
        case NrbfPrimitive::BOOLEAN:
            return ReadInto<bool>(value_, [this](bool& v_) { return _in.Boolean(v_); });
        case NrbfPrimitive::BYTE:
            return ReadInto<std::uint8_t>(value_, [this](std::uint8_t& v_) { return _in.Byte(v_); });
        case NrbfPrimitive::INT32:
            return ReadInto<std::int32_t>(value_, [this](std::int32_t& v_) { return _in.Int32(v_); });
        case NrbfPrimitive::INT64:
            return ReadInto<std::int64_t>(value_, [this](std::int64_t& v_) { return _in.Int64(v_); });
        case NrbfPrimitive::SINGLE:
            return ReadInto<float>(value_, [this](float& v_) { return _in.Single(v_); });
        case NrbfPrimitive::DOUBLE:
            return ReadInto<double>(value_, [this](double& v_) { return _in.Double(v_); });
        }
        return _in.Fail("unknown primitive type");
    }

    // Reads into a local first, so value_ keeps its old content if the read fails. T then picks
    // the alternative that value_ holds.
    template <class T, class Reader> static bool ReadInto(NrbfValue& value_, Reader read_)
    {
        T scalar{};
        if (!read_(scalar))
        {
            return false;
        }
        value_ = scalar;
        return true;
    }

    // T must be the type that ReadScalar stores for primitive_; with any other, std::get throws.
    // array_ is set only after the last item.
    template <class T> bool ReadItems(NrbfPrimitive primitive_, std::int32_t length_, NrbfValue& array_)
    {
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(length_));
        NrbfValue item;
        for (std::int32_t i = 0; i < length_; ++i)
        {
            if (!ReadScalar(primitive_, item))
            {
                return false;
            }
            items.push_back(std::get<T>(item));
        }
        array_ = std::move(items);
        return true;
    }

    // The item type comes from the stream, not from the schema, because the member that refers to
    // this array may not be known yet. Link compares the two later.
    bool ReadArray()
    {
        std::int32_t id = 0;
        std::int32_t length = 0;
        std::uint8_t primitive = 0;
        if (!_in.Int32(id) || !ClaimId(id) || !_in.Int32(length) || !_in.Byte(primitive))
        {
            return false;
        }
        // The sign is tested before the cast, which would turn -1 into 4294967295 and hide the
        // real reason from the reader of the message.
        if (length < 0 || static_cast<std::uint32_t>(length) > _limits.maxArrayLength)
        {
            return _in.Fail(
                fmt::format("array length {0} is outside 0..{1}", length, _limits.maxArrayLength));
        }
        // Has to come before the cast to the enum, as the item size and the switch both depend on
        // a known type.
        if (!IsNrbfPrimitive(primitive))
        {
            return _in.Fail(fmt::format("array of primitive type {0} is not accepted", primitive));
        }
        NrbfParsedObject object;
        object.id = id;
        object.arrayType = static_cast<NrbfPrimitive>(primitive);
        // Check the whole length first, so a huge count in a short stream never allocates.
        if (_in.Remaining() < static_cast<std::size_t>(length) * NrbfPrimitiveSize(object.arrayType))
        {
            // Three INT32 items need 12 bytes, so with 11 left the array ends here and no item is
            // read.
            return _in.Fail(fmt::format("stream ends inside an array of {0} items", length));
        }
        // Starts as false, so a type without a case is refused instead of being added as an empty
        // array.
        bool ok = false;
        switch (object.arrayType)
        {
        case NrbfPrimitive::BOOLEAN:
            ok = ReadItems<bool>(object.arrayType, length, object.array);
            break;
        case NrbfPrimitive::BYTE:
            ok = ReadItems<std::uint8_t>(object.arrayType, length, object.array);
            break;
        case NrbfPrimitive::INT32:
            ok = ReadItems<std::int32_t>(object.arrayType, length, object.array);
            break;
        case NrbfPrimitive::INT64:
            ok = ReadItems<std::int64_t>(object.arrayType, length, object.array);
            break;
        case NrbfPrimitive::SINGLE:
            ok = ReadItems<float>(object.arrayType, length, object.array);
            break;
        case NrbfPrimitive::DOUBLE:
            ok = ReadItems<double>(object.arrayType, length, object.array);
            break;
        }
        if (!ok)
        {
            return false;
        }
        _objects.Add(std::move(object));
        return true;
    }

    NrbfByteReader _in;
    // Held by reference, and the layouts and parsed objects point into the schema as well, so it
    // must stay alive until Build is done.
    const NrbfSchema& _schema;
    const NrbfLimits& _limits;
    std::int32_t _rootId = 0;
    std::uint32_t _objectCount = 0;
    std::unordered_set<std::int32_t> _usedIds;
    std::unordered_map<std::int32_t, std::string> _libraries;
    // From the id of an object that brought its layout to the schema entry it matched; ReadClass
    // fills it and ReadClassWithId looks things up.
    std::unordered_map<std::int32_t, const NrbfClassSchema*> _classIds;
    NrbfObjectTable _objects;
};

} // namespace

// Each call makes its own session, so nothing carries over from one stream to the next.
Result<NrbfRecord> NrbfReader::Read(std::span<const std::uint8_t> bytes_, const NrbfSchema& schema_,
                                    const NrbfLimits& limits_)
{
    return ReadSession(bytes_, schema_, limits_).Run();
}

// Four characters give up to three bytes, and padding can make the true size one or two less,
// hence the + 2. With a limit of 10 bytes, a full stream takes 16 characters, which count as 12
// and just pass. Text for 11 bytes passes too; Run then applies the exact limit to the decoded
// bytes.
Result<NrbfRecord> NrbfReader::ReadBase64(std::string_view text_, const NrbfSchema& schema_,
                                          const NrbfLimits& limits_)
{
    // Refuse oversized text before decoding it.
    if (text_.size() / 4 * 3 > limits_.maxStreamBytes + 2)
    {
        return Result<NrbfRecord>::Fail(
            fmt::format("Base64 text of {0} characters is longer than the limit", text_.size()));
    }
    Result<std::vector<std::uint8_t>> bytes = Base64::Decode(text_);
    if (!bytes)
    {
        return Result<NrbfRecord>::Fail(std::move(bytes.error));
    }
    // The session only views the bytes, so the decoded vector has to live until Read returns, as
    // this local does.
    return Read(*bytes.value, schema_, limits_);
}

} // namespace formats
