#!/usr/bin/env bash
echo "viewing from $PWD"
