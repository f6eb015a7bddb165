#pragma once

namespace LibPnd {

// Option bits of the launch calls.
inline constexpr unsigned kExecBlock = 1;     // wait for the application to end
inline constexpr unsigned kExecNoUnion = 2;   // show the package without its appdata folder
inline constexpr unsigned kExecNoX11 = 4;     // the application runs without X
inline constexpr unsigned kExecNoRun = 8;     // only build the run line
inline constexpr unsigned kExecHasInfo = 16;  // the launch names a viewer (ExecInfo)

}  // namespace LibPnd
