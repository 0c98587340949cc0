#pragma once
// One instance of the application per session: the first launch holds the application's name on the session
// bus, and a later launch hands its command line (the files it was given) to that one and ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessary::shell {

class SingleInstance {
 public:
  enum class Outcome {
    First,       // this process holds the name: it runs the application
    HandedOver,  // another instance runs and has been handed this command line: this process ends
    Unchecked,   // no session bus answered: this process runs the application as if it were the first
  };
  // Absolute paths of the files a launch asks to open; none for a plain launch.
  using Launch = std::function<void(std::vector<std::string> files)>;

  // One bus call when this is the first instance. `files` are the command line's arguments after the program.
  // Main thread, before any other thread starts.
  static SingleInstance claim(const std::vector<std::string>& files);

  SingleInstance(SingleInstance&&) noexcept;
  SingleInstance& operator=(SingleInstance&&) noexcept;
  ~SingleInstance();

  Outcome outcome() const;
  // Why the instance could not be checked (Unchecked only).
  const std::string& reason() const;
  // Called on the main thread, while its event loop runs, for every later launch. The first instance only.
  void on_launch(Launch launch);
  // Gives up the name, so that a new instance of the application started now becomes the first. Main thread.
  void release();

  struct Impl;  // the platform's own

 private:
  explicit SingleInstance(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessary::shell
