// The foundation library gains its sources as the subsystem is built.
namespace foundation_detail { int placeholder = 0; }
