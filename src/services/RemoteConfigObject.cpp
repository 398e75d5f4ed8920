/*
 * Stores one typed configuration value and guards its type. The constructors put the built-in
 * default into the holder, and the PopulateWithRemoteData overloads wrap their argument, name its
 * type and pass both to Accept with a printable text. Accept is the single place where a server
 * value replaces the current one and hasValueFromRemote turns true.
 */
#include "services/RemoteConfigObject.h"

#include "platform/text/TextFormat.h"
#include "services/ZorvLog.h"

namespace quibb {

// The getters read only the field matching the type, so this form suits Boolean, Integer and Long;
// a Float made with 100 here would keep it in integerValue and read back as 0.
RemoteConfigObject::RemoteConfigObject(std::string k, Type t, int32_t defaultValue) : key(std::move(k)), type(t) {
    if (t == Type::Boolean)
        value = RemoteConfigObjectData(false);
    else if (t == Type::Long)
        value = RemoteConfigObjectData(int64_t{0});
    else
        value = RemoteConfigObjectData(defaultValue);
}

RemoteConfigObject::RemoteConfigObject(std::string k, Type t, float defaultValue)
    : key(std::move(k)), type(t), value(defaultValue) {}

RemoteConfigObject::RemoteConfigObject(std::string k, Type t, nlohmann::json defaultValue)
    : key(std::move(k)), type(t), value(std::move(defaultValue)) {}

RemoteConfigObject::RemoteConfigObject(std::string k, Type t, std::string defaultValue)
    : key(std::move(k)), type(t), value(std::move(defaultValue)) {}

// The value is kept, so it still holds the earlier default or server data until the next accepted
// one.
void RemoteConfigObject::Init(std::string k, Type t) {
    key = std::move(k);
    type = t;
    hasValueFromRemote = false;
}

const char* RemoteConfigObject::TypeName(Type t) {
    switch (t) {
        case Type::Boolean:
            return "Boolean";
        case Type::Integer:
            return "Integer";
        case Type::JSON:
            return "JSON";
        case Type::Float:
            return "Float";
        case Type::String:
            return "String";
        case Type::Long:
            return "Long";
    }
    return "?";
}

// A mismatch leaves both value and mark as they were, so an integer sent for a Float key changes
// nothing.
bool RemoteConfigObject::Accept(Type given, RemoteConfigObjectData data, const std::string& shown) {
    if (given != type) {
        ZorvLog::Error("Remote config loading data type mismatch!");
        return false;
    }
    hasValueFromRemote = true;
    value = std::move(data);
    ZorvLog::Verbose(
        TextFormat::Format("Remote config loaded Key: {0}, Type: {1}, data: {2}", key, TypeName(type), shown));
    return true;
}

void RemoteConfigObject::PopulateWithRemoteData(bool data) {
    Accept(Type::Boolean, RemoteConfigObjectData(data), data ? "True" : "False");
}
void RemoteConfigObject::PopulateWithRemoteData(int32_t data) {
    Accept(Type::Integer, RemoteConfigObjectData(data), std::to_string(data));
}
void RemoteConfigObject::PopulateWithRemoteData(float data) {
    // dump writes 0.25 as 0.25, where std::to_string would give 0.250000.
    Accept(Type::Float, RemoteConfigObjectData(data), nlohmann::json(data).dump());
}
void RemoteConfigObject::PopulateWithRemoteData(int64_t data) {
    Accept(Type::Long, RemoteConfigObjectData(data), std::to_string(data));
}
void RemoteConfigObject::PopulateWithRemoteData(std::string data) {
    // Copied first, because the move below may leave data empty.
    std::string shown = data;
    Accept(Type::String, RemoteConfigObjectData(std::move(data)), shown);
}
void RemoteConfigObject::PopulateWithRemoteData(nlohmann::json data) {
    std::string shown = data.dump();
    Accept(Type::JSON, RemoteConfigObjectData(std::move(data)), shown);
}

}  // namespace quibb
