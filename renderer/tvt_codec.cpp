// Placeholder translation unit until the codec lands.
namespace tvt {}
