# Run at install time. Installed folders are 0755 whatever the installer's
# umask: install(DIRECTORY) sets the modes of the folders it copies, but the
# ones it makes on its way (the prefix, bin/, lib/...) get mkdir's mode, which
# the umask cuts, and under umask 077 no other account could start the
# programs.

# pecklon_install_folders(<folder below the prefix>...): makes each folder
# under $DESTDIR<prefix> that is missing, with its missing parents, mode
# 0755; folders that exist are left as they are.
function(pecklon_install_folders)
  foreach(folder IN LISTS ARGN)
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
    set(missing "")
    while(NOT IS_DIRECTORY "${path}")
      list(PREPEND missing "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
    foreach(path IN LISTS missing)
      file(MAKE_DIRECTORY "${path}")
      file(CHMOD "${path}" PERMISSIONS
           OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endforeach()
  endforeach()
endfunction()
