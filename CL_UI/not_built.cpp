// Operations of the UI library that its clips call and that are not built
// yet: none at present. A new one is declared here with DH_NOT_YET_BUILT
// (runtime/core/not_built.h).
