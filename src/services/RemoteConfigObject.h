#pragma once
// One remote-configuration key declared by the game: a typed value holding the built-in default until the server
// sends the key, marked then as from the server. Only marked values are ever applied to the game.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace quibb {

class RemoteConfigObject {
public:
    enum class Type { Boolean = 0, Integer = 1, JSON = 2, Float = 3, String = 4, Long = 5 };

    // The value holder: only the field of the object's type is meaningful.
    struct RemoteConfigObjectData {
        int32_t integerValue = 0;
        bool booleanValue = false;
        nlohmann::json JSONValue = nlohmann::json::object();
        float floatValue = 0;
        std::string stringValue;
        int64_t longValue = 0;

        RemoteConfigObjectData() = default;
        explicit RemoteConfigObjectData(int32_t v) : integerValue(v) {}
        explicit RemoteConfigObjectData(bool v) : booleanValue(v) {}
        explicit RemoteConfigObjectData(nlohmann::json v) : JSONValue(std::move(v)) {}
        explicit RemoteConfigObjectData(float v) : floatValue(v) {}
        explicit RemoteConfigObjectData(std::string v) : stringValue(std::move(v)) {}
        explicit RemoteConfigObjectData(int64_t v) : longValue(v) {}
    };

    // A Boolean object is made with the integer form and starts false; a Long one starts 0.
    RemoteConfigObject(std::string key, Type type, int32_t defaultValue);
    RemoteConfigObject(std::string key, Type type, float defaultValue);
    RemoteConfigObject(std::string key, Type type, nlohmann::json defaultValue);
    RemoteConfigObject(std::string key, Type type, std::string defaultValue);
    RemoteConfigObject(std::string key, Type type, const char* defaultValue)
        : RemoteConfigObject(std::move(key), type, std::string(defaultValue)) {}

    void Init(std::string key, Type type);

    // A server value; one of another type than the object's is refused with an error line.
    void PopulateWithRemoteData(bool data);
    void PopulateWithRemoteData(int32_t data);
    void PopulateWithRemoteData(float data);
    void PopulateWithRemoteData(int64_t data);
    void PopulateWithRemoteData(std::string data);
    void PopulateWithRemoteData(nlohmann::json data);

    bool HasRemoteValue() const { return hasValueFromRemote; }
    const std::string& Key() const { return key; }
    Type TypeOfData() const { return type; }
    int32_t GetDataInt() const { return type == Type::Integer ? value.integerValue : 0; }
    bool GetDataBool() const { return type == Type::Boolean ? value.booleanValue : false; }
    int64_t GetDataLong() const { return type == Type::Long ? value.longValue : 0; }
    float GetDataFloat() const { return type == Type::Float ? value.floatValue : 0.0f; }
    nlohmann::json GetDataJSON() const { return type == Type::JSON ? value.JSONValue : nlohmann::json::object(); }
    std::string GetDataString() const { return type == Type::String ? value.stringValue : std::string(); }

    static const char* TypeName(Type type);

private:
    bool Accept(Type given, RemoteConfigObjectData data, const std::string& shown);

    bool hasValueFromRemote = false;
    std::string key;
    Type type;
    RemoteConfigObjectData value;
};

}  // namespace quibb
