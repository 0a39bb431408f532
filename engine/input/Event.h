#pragma once

namespace engine {

// Key codes as the platform reports them; the device's back key is 6.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
    Enter = 35,
    Space = 59,
};

class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // Keeps the event from reaching listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
