namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace mivra {
namespace {

/// A library's C++ runtime sets some 70 KB aside for exceptions and never gives them back. They would be lost each time
/// the library is unloaded, which for some happens with every control.
struct RuntimePool {
    ~RuntimePool() { __gnu_cxx::__freeres(); }
} runtimePool;

} // namespace
} // namespace mivra
