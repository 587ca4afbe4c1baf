# What `cmake --install` lays down: the two libraries with their headers, iges-host, and the package KRIges.
include(CMakePackageConfigHelpers)

cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_LIBDIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_BINDIR} OUTPUT_VARIABLE bin_to_lib)
set_target_properties(KRIges PROPERTIES INSTALL_RPATH $ORIGIN)
set_target_properties(iges-host PROPERTIES INSTALL_RPATH $ORIGIN/${bin_to_lib})

install(TARGETS KRIges korm iges-host EXPORT KRIges)
install(DIRECTORY src/ korm DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/KRIges FILES_MATCHING PATTERN *.h)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/KRIges)
install(EXPORT KRIges NAMESPACE KRIges:: FILE KRIgesConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(KRIgesConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KRIgesConfigVersion.cmake DESTINATION ${package_folder})
