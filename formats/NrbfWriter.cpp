/*
 * Turns a record tree into one byte stream by walking it breadth first. Write starts a fresh
 * WriteSession, whose Run puts the root in a queue and then writes queued objects until the queue
 * is empty. While WriteClass writes an object's values, WriteValue puts scalars and strings in
 * place, but for a nested record or an array it writes only a reference and queues the object
 * under that id. Ids, known libraries and known classes are shared by the whole session. The first
 * error is kept in _error, and once it is set the bytes produced so far are discarded.
 */
#include "formats/NrbfWriter.h"

#include "formats/Base64.h"
#include "formats/NrbfWire.h"

#include <algorithm>
#include <deque>
#include <fmt/format.h>

namespace formats
{

namespace
{

// An object waiting to be written after the record that references it.
struct Pending
{
    // Exactly one of record and array is set, and Run picks the writer by testing record. Both
    // point into the caller's record tree without owning it, so the tree must stay alive and
    // unchanged until Run returns.
    const NrbfRecord* record = nullptr;
    const NrbfValue* array = nullptr;
    // The id already written in the reference; the object's own record must repeat it.
    std::int32_t id = 0;
    // Nesting level of the record, 1 for the root. An array carries the level of the record that
    // holds it, as it adds none itself.
    std::uint32_t depth = 0;
};

class WriteSession
{
public:
    WriteSession(const NrbfSchema& schema_, const NrbfLimits& limits_) : _schema(schema_), _limits(limits_) {}

    Result<std::vector<std::uint8_t>> Run(const NrbfRecord& root_)
    {
        _out.Record(NrbfRecordType::SERIALIZED_STREAM_HEADER);
        // The root's id is drawn before any other because the header has to name it, so the root
        // is always object 1.
        const std::int32_t rootId = NewId();
        _out.Int32(rootId);
        _out.Int32(NRBF_HEADER_ID);
        _out.Int32(NRBF_MAJOR_VERSION);
        _out.Int32(NRBF_MINOR_VERSION);
        _queue.push_back(Pending{&root_, nullptr, rootId, 1});
        while (_error.empty() && !_queue.empty())
        {
            // Copied rather than referenced, because pop_front destroys the element while it is
            // still needed.
            const Pending next = _queue.front();
            _queue.pop_front();
            if (next.record != nullptr)
            {
                WriteClass(next);
            }
            else
            {
                WriteArray(next);
            }
        }
        // This also runs after an error, which does no harm since the buffer is then dropped. The
        // size test below therefore counts the end record too.
        _out.Record(NrbfRecordType::MESSAGE_END);
        if (_error.empty() && _out.Size() > _limits.maxStreamBytes)
        {
            _error = fmt::format("stream of {0} bytes is longer than the limit of {1}", _out.Size(),
                                 _limits.maxStreamBytes);
        }
        if (!_error.empty())
        {
            return Result<std::vector<std::uint8_t>>::Fail(std::move(_error));
        }
        return Result<std::vector<std::uint8_t>>::Ok(_out.Take());
    }

private:
    // Libraries, strings, arrays and records all draw from this one sequence and count towards
    // maxObjects. With a limit of 3, the fourth call sets the error. An id is returned even then,
    // so callers need no failure path of their own; Run stops before the next queued object.
    std::int32_t NewId()
    {
        if (++_objectCount > _limits.maxObjects && _error.empty())
        {
            _error = fmt::format("more than {0} objects", _limits.maxObjects);
        }
        return _nextId++;
    }

    void Text(std::string_view text_)
    {
        // The limit counts UTF-8 bytes, not characters. A refused text is still appended below,
        // which is harmless because the recorded error makes Run discard the stream.
        if (text_.size() > _limits.maxStringBytes)
        {
            Fail(fmt::format("string of {0} bytes is longer than the limit of {1}", text_.size(),
                             _limits.maxStringBytes));
        }
        else if (!IsValidUtf8(text_))
        {
            Fail("string is not valid UTF-8");
        }
        _out.LengthPrefixedString(text_);
    }

    // Keeps the first error, so a follow-up failure in the same object can't hide the cause.
    void Fail(std::string error_)
    {
        if (_error.empty())
        {
            _error = std::move(error_);
        }
    }

    // The library's id, writing its library record first when this is its first use.
    std::int32_t LibraryId(const std::string& name_)
    {
        for (const auto& [name, id] : _libraries)
        {
            if (name == name_)
            {
                return id;
            }
        }
        // Writes straight into the stream, so a caller must not be in the middle of another record
        // when the name may be new.
        const std::int32_t id = NewId();
        _libraries.emplace_back(name_, id);
        _out.Record(NrbfRecordType::BINARY_LIBRARY);
        _out.Int32(id);
        Text(name_);
        return id;
    }

    void WriteClass(const Pending& pending_)
    {
        const NrbfRecord& record = *pending_.record;
        // Check returns an empty string for a conforming record. It must come first: the code
        // below uses the Find result without a null test and indexes the record's members by
        // schema position. Nested records reach this test when their own turn in the queue comes.
        if (std::string problem = _schema.Check(record); !problem.empty())
        {
            return Fail(std::move(problem));
        }
        const NrbfClassSchema& entry = *_schema.Find(record.className);
        const std::int32_t libraryId = LibraryId(entry.libraryName);
        // Library ids are collected before the class record begins, since a first use emits a
        // library record that would otherwise land inside it. Entries for members of other kinds
        // stay 0 and are not written.
        std::vector<std::int32_t> memberLibraryIds(entry.members.size(), 0);
        for (std::size_t i = 0; i < entry.members.size(); ++i)
        {
            if (entry.members[i].kind != NrbfMemberKind::CLASS)
            {
                continue;
            }
            const NrbfClassSchema* memberClass = _schema.Find(entry.members[i].className);
            if (memberClass == nullptr)
            {
                return Fail(fmt::format("member \"{0}\" of \"{1}\" names the unknown class \"{2}\"",
                                        entry.members[i].name, entry.className, entry.members[i].className));
            }
            memberLibraryIds[i] = LibraryId(memberClass->libraryName);
        }

        // The first object of a class carries the member names and types; later ones point back to it.
        auto known = std::find_if(_classes.begin(), _classes.end(),
                                  [&](const auto& seen_) { return seen_.first == entry.className; });
        if (known != _classes.end())
        {
            _out.Record(NrbfRecordType::CLASS_WITH_ID);
            _out.Int32(pending_.id);
            _out.Int32(known->second);
        }
        else
        {
            // Registered under this object's id, which later objects of the class give instead of
            // repeating the definition. If objects 1 and 4 share a class, object 4 is written as
            // CLASS_WITH_ID, 4, 1.
            _classes.emplace_back(entry.className, pending_.id);
            _out.Record(NrbfRecordType::CLASS_WITH_MEMBERS_AND_TYPES);
            _out.Int32(pending_.id);
            Text(entry.className);
            _out.Int32(static_cast<std::int32_t>(entry.members.size()));
            for (const NrbfMemberSchema& member : entry.members)
            {
                Text(member.name);
            }
            // The definition is laid out in runs, not member by member: first all names, then one
            // type byte for each member, then the extra type details. Merging these loops would
            // change the layout.
            for (const NrbfMemberSchema& member : entry.members)
            {
                _out.Byte(static_cast<std::uint8_t>(NrbfBinaryTypeOf(member.kind)));
            }
            // Only some kinds have details: a primitive or primitive array adds one byte, a class
            // adds its name and library id, and a string adds nothing.
            for (std::size_t i = 0; i < entry.members.size(); ++i)
            {
                const NrbfMemberSchema& member = entry.members[i];
                if (member.kind == NrbfMemberKind::PRIMITIVE ||
                    member.kind == NrbfMemberKind::PRIMITIVE_ARRAY)
                {
                    _out.Byte(static_cast<std::uint8_t>(member.primitive));
                }
                else if (member.kind == NrbfMemberKind::CLASS)
                {
                    Text(member.className);
                    _out.Int32(memberLibraryIds[i]);
                }
            }
            _out.Int32(libraryId);
        }

        // Values follow in schema order without names, so the position alone tells which member a
        // value belongs to.
        for (std::size_t i = 0; i < entry.members.size(); ++i)
        {
            WriteValue(entry.members[i], record.members[i].value, pending_.depth);
        }
    }

    void WriteValue(const NrbfMemberSchema& member_, const NrbfValue& value_, std::uint32_t depth_)
    {
        // A null takes no id and queues nothing.
        if (std::holds_alternative<NrbfNull>(value_))
        {
            _out.Record(NrbfRecordType::OBJECT_NULL);
            return;
        }
        switch (member_.kind)
        {
        case NrbfMemberKind::PRIMITIVE:
            WriteScalar(value_);
            return;
        case NrbfMemberKind::STRING:
            _out.Record(NrbfRecordType::BINARY_OBJECT_STRING);
            // Each string gets a new id, even when its text equals an earlier one. For a root with
            // one library, a first string member gets id 3, after root 1 and library 2.
            _out.Int32(NewId());
            Text(std::get<std::string>(value_));
            return;
        case NrbfMemberKind::PRIMITIVE_ARRAY:
        case NrbfMemberKind::CLASS:
        {
            // The reference and the queued object share this id, which is how the two are joined
            // once the object is written later.
            const std::int32_t id = NewId();
            _out.Record(NrbfRecordType::MEMBER_REFERENCE);
            _out.Int32(id);
            if (const NrbfNested* nested = std::get_if<NrbfNested>(&value_))
            {
                // The root is at depth 1, so a maxDepth of 1 allows no nested record and a
                // maxDepth of 2 allows one level below the root.
                if (depth_ + 1 > _limits.maxDepth)
                {
                    return Fail(fmt::format("records nested deeper than {0} levels", _limits.maxDepth));
                }
                _queue.push_back(Pending{&nested->Record(), nullptr, id, depth_ + 1});
            }
            else
            {
                _queue.push_back(Pending{nullptr, &value_, id, depth_});
            }
            return;
        }
        }
    }

    // Writes the bare value with no record kind or id, for members and array items alike. The
    // width follows from the C++ type the variant holds, not from the schema.
    void WriteScalar(const NrbfValue& value_)
    {
        std::visit(
            [this](const auto& scalar_)
            {
                using T = std::decay_t<decltype(scalar_)>;
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t>)
                {
                    _out.Byte(static_cast<std::uint8_t>(scalar_));
                }
                else if constexpr (std::is_same_v<T, std::int32_t>)
                {
                    _out.Int32(scalar_);
                }
                else if constexpr (std::is_same_v<T, std::int64_t>)
                {
                    _out.Int64(scalar_);
                }
                else if constexpr (std::is_same_v<T, float>)
                {
                    _out.Single(scalar_);
                }
                else if constexpr (std::is_same_v<T, double>)
                {
                    _out.Double(scalar_);
                }
            },
            value_);
    }

    void WriteArray(const Pending& pending_)
    {
        std::visit(
            [&](const auto& items_)
            {
                using T = std::decay_t<decltype(items_)>;
                // The visitor must compile for every alternative of the variant. std::string has a
                // value_type as well, so it is excluded by name.
                if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>)
                {
                    using Item = typename T::value_type;
                    if (items_.size() > _limits.maxArrayLength)
                    {
                        return Fail(fmt::format("array of {0} items is longer than the limit of {1}",
                                                items_.size(), _limits.maxArrayLength));
                    }
                    // One header covers the whole array and the items follow untagged. Three INT32
                    // items take 1 + 4 + 4 + 1 bytes of header and 12 bytes of items, 22 in all.
                    _out.Record(NrbfRecordType::ARRAY_SINGLE_PRIMITIVE);
                    _out.Int32(pending_.id);
                    _out.Int32(static_cast<std::int32_t>(items_.size()));
                    _out.Byte(static_cast<std::uint8_t>(PrimitiveOf<Item>()));
                    // Taking Item by value turns a proxy element, such as std::vector<bool>
                    // yields, into a real bool before it becomes an NrbfValue.
                    for (const Item item : items_)
                    {
                        WriteScalar(NrbfValue(item));
                    }
                }
            },
            *pending_.array);
    }

    template <class T> static constexpr NrbfPrimitive PrimitiveOf()
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            return NrbfPrimitive::BOOLEAN;
        }
        else if constexpr (std::is_same_v<T, std::uint8_t>)
        {
            return NrbfPrimitive::BYTE;
        }
        else if constexpr (std::is_same_v<T, std::int32_t>)
        {
            return NrbfPrimitive::INT32;
        }
        else if constexpr (std::is_same_v<T, std::int64_t>)
        {
            return NrbfPrimitive::INT64;
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return NrbfPrimitive::SINGLE;
        }
        else
        {
            // A new array item type stops the build here instead of being labelled as DOUBLE.
            static_assert(std::is_same_v<T, double>);
            return NrbfPrimitive::DOUBLE;
        }
    }

    const NrbfSchema& _schema;
    const NrbfLimits& _limits;
    NrbfByteWriter _out;
    std::int32_t _nextId = 1;
    std::uint32_t _objectCount = 0;
    // Library name to id, and below it class name to the id of the first object of that class.
    // Both are searched linearly.
    std::vector<std::pair<std::string, std::int32_t>> _libraries;
    std::vector<std::pair<std::string, std::int32_t>> _classes;
    std::deque<Pending> _queue;
    std::string _error;
};

} // namespace

Result<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfRecord& record_, const NrbfSchema& schema_,
                                                    const NrbfLimits& limits_)
{
    // A new session for each call keeps ids and known classes from carrying over between streams.
    return WriteSession(schema_, limits_).Run(record_);
}

Result<std::string> NrbfWriter::WriteBase64(const NrbfRecord& record_, const NrbfSchema& schema_,
                                            const NrbfLimits& limits_)
{
    // maxStreamBytes is applied to the raw bytes here, before Base64 makes them about a third
    // longer.
    Result<std::vector<std::uint8_t>> bytes = Write(record_, schema_, limits_);
    if (!bytes)
    {
        return Result<std::string>::Fail(std::move(bytes.error));
    }
    return Result<std::string>::Ok(Base64::Encode(*bytes.value));
}

} // namespace formats
